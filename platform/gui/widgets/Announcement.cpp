// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/widgets/Announcement.h"

#include <QAccessible>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleObject>
#endif

namespace gui {
namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Raises an accessibility event for each text given to Announce, and none while accessibility is
// inactive. From Qt 6.8 on, the event carries the text itself. Before that, the event names only
// the Announcement object, and Qt gets this interface through AnnouncementFactory, which the first
// Announcement installs; the interface then reads the text from the object it refers to.
class AnnouncementAccessible final : public QAccessibleObject {
 public:
  explicit AnnouncementAccessible(Announcement& announcement)
      : QAccessibleObject(&announcement), announcement_(announcement) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(&announcement_.Window());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? announcement_.Text() : QString();
  }
  QRect rect() const override { return {}; }

 private:
  Announcement& announcement_;
};

QAccessibleInterface* AnnouncementFactory(const QString&, QObject* object) {
  // Qt offers a factory other objects too; null leaves those to the remaining factories.
  if (auto* announcement = qobject_cast<Announcement*>(object)) {
    return new AnnouncementAccessible(*announcement);
  }
  return nullptr;
}
#endif

}  // namespace

Announcement::Announcement(QWidget& window) : QObject(&window), window_(window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  // A static's initialiser runs once, so further announcements do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(AnnouncementFactory);
    return true;
  }();
  Q_UNUSED(installed);
#endif
}

void Announcement::Announce(const QString& text) {
  // Stored before the event goes out, because AnnouncementAccessible answers a request for its
  // name with the text held at that moment.
  text_ = text;
  if (!QAccessible::isActive()) {
    return;
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // The window's own element: a screen reader finds it in the tree, and on Windows it has the
  // window handle that places it.
  QAccessibleAnnouncementEvent announced(&window_, text);
  announced.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
  QAccessible::updateAccessibility(&announced);
#else
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#endif
}

}  // namespace gui
