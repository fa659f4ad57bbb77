// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

namespace testing_support {

// Stands in for a screen reader for its lifetime: accessibility is on, as when one runs, and
// every accessibility event is recorded with the role and name of its object.
class ScreenReaderLog {
 public:
  struct Told {
    QAccessible::Event Event;
    QAccessible::Role Role;
    QString Name;
    // What an announcement (Qt 6.8 and later) says, and whether it waits for what is being said.
    QString Message;
    bool Polite = false;
  };

  ScreenReaderLog();
  ~ScreenReaderLog();
  ScreenReaderLog(const ScreenReaderLog&) = delete;
  ScreenReaderLog& operator=(const ScreenReaderLog&) = delete;

  const QList<Told>& Events() const;
  // What was said without the focus moving, after what was being said: from Qt 6.8 on the
  // messages of polite announcements, before it the names of notifications that became showing.
  QStringList Notifications() const;
};

}  // namespace testing_support
