/*
 * Reads the DPI afresh at each call; with no application object, or one without a GUI, no screen
 * is asked for.
 */
#include "platform/gui/look/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace gui {

double LayoutDpi() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace gui
