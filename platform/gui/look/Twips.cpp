#include "platform/gui/look/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace gui {

double LayoutDpi() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

double LayoutDpiOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr ? screen->logicalDotsPerInch() : LayoutDpi();
}

}  // namespace gui
