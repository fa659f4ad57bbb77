// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/look/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace gui {

double LayoutDpi() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  return LayoutDpiAt(screen != nullptr ? screen->logicalDotsPerInch() : 96.0);
}

double LayoutDpiAt(double logicalDpi) {
  // As Qt sizes a font (QFont's pixel size from its point size): the DPI rounded, the pixels
  // rounded again.
  constexpr double kPoints = 9.0;
  const int pixels = qRound(kPoints * qRound(logicalDpi) / 72.0);
  return pixels * 72.0 / kPoints;
}

double LayoutDpiOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr ? LayoutDpiAt(screen->logicalDotsPerInch()) : LayoutDpi();
}

}  // namespace gui
