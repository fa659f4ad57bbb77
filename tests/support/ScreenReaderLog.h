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
  };

  ScreenReaderLog();
  ~ScreenReaderLog();
  ScreenReaderLog(const ScreenReaderLog&) = delete;
  ScreenReaderLog& operator=(const ScreenReaderLog&) = delete;

  const QList<Told>& Events() const;
  // What was said without the focus moving: the names of notifications that became showing.
  QStringList Notifications() const;
};

}  // namespace testing_support
