// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "ScreenReaderLog.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace testing_support {
namespace {

// Collects accessibility events in one static list, because Qt's update handler is a plain
// function with no object to carry. The constructor empties the list, installs the handler and
// turns accessibility on; the destructor undoes the last two in reverse. The list is shared, so
// creating another log clears what an earlier one recorded.
QList<ScreenReaderLog::Told>& Log() {
  static QList<ScreenReaderLog::Told> log;
  return log;
}

void Record(QAccessibleEvent* event) {
  QAccessibleInterface* object = event->accessibleInterface();
  if (object == nullptr) {
    return;
  }
  // Role and name are copied now, since the object may change or be gone when the test looks.
  // Message and Polite keep their defaults for events other than announcements.
  ScreenReaderLog::Told told{
      event->type(), object->role(), object->text(QAccessible::Name), {}, false};
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (event->type() == QAccessible::Announcement) {
    const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
    told.Message = announcement->message();
    told.Polite = announcement->politeness() == QAccessible::AnnouncementPoliteness::Polite;
  }
#endif
  Log().append(told);
}

// Accessibility is on when the platform says a screen reader listens; a test says it here.
void SetListening(bool listening) {
  // A platform without accessibility support returns null here, and the switch is then skipped.
  if (QPlatformAccessibility* platform =
          QGuiApplicationPrivate::platformIntegration()->accessibility()) {
    platform->setActive(listening);
  }
}

}  // namespace

ScreenReaderLog::ScreenReaderLog() {
  Log().clear();
  QAccessible::installUpdateHandler(Record);
  SetListening(true);
}

ScreenReaderLog::~ScreenReaderLog() {
  SetListening(false);
  QAccessible::installUpdateHandler(nullptr);
}

const QList<ScreenReaderLog::Told>& ScreenReaderLog::Events() const { return Log(); }

QStringList ScreenReaderLog::Notifications() const {
  QStringList names;
  for (const Told& item : Log()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Announcements that are not polite are left out here but stay in Events().
    if (item.Event == QAccessible::Announcement && item.Polite) {
      names << item.Message;
    }
#else
    if (item.Role == QAccessible::Notification && item.Event == QAccessible::ObjectShow) {
      names << item.Name;
    }
#endif
  }
  return names;
}

}  // namespace testing_support
