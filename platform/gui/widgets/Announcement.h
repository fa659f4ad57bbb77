// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace gui {

// Something a screen reader should say without the focus moving, such as a new result, each
// time it is given, also when the text is the same as last time; nothing is said when the
// window first appears.
// From Qt 6.8 on it is an announcement of the window's (polite: after what is being said),
// which Qt hands to Windows' UI Automation as a notification event (UiaRaiseNotificationEvent,
// which Narrator and NVDA speak) and to AT-SPI as an announcement. Qt 6.4 knows no
// announcements, and its UI Automation bridge raises no event for a label's new name; there
// it stands in the accessibility tree as a notification under its window and becomes "showing"
// each time, which Orca 43 speaks (it ignores a label's name changes and speaks other changes
// only from the focused object).
class Announcement final : public QObject {
  Q_OBJECT

 public:
  explicit Announcement(QWidget& window);

  void Announce(const QString& text);
  const QString& Text() const { return text_; }
  QWidget& Window() const { return window_; }

 private:
  QWidget& window_;
  QString text_;
};

}  // namespace gui
