#include "platform/gui/widgets/Announcement.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace gui {
namespace {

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
  if (auto* announcement = qobject_cast<Announcement*>(object)) {
    return new AnnouncementAccessible(*announcement);
  }
  return nullptr;
}

}  // namespace

Announcement::Announcement(QWidget& window) : QObject(&window), window_(window) {
  static const bool installed = [] {
    QAccessible::installFactory(AnnouncementFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

void Announcement::Announce(const QString& text) {
  text_ = text;
  if (QAccessible::isActive()) {
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
}

}  // namespace gui
