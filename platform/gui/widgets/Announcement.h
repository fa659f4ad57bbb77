#pragma once

#include <QObject>
#include <QString>

namespace gui {

// Something a screen reader should say without the focus moving, such as a new result. It
// stands in the accessibility tree as a notification under its window and becomes "showing"
// each time it is given something to say; nothing is said when the window first appears.
// Orca 43 speaks such a notification on every showing, also when the text is the same as last
// time; it ignores a label's name changes and speaks other changes only from the focused object.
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
