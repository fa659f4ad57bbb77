// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/look/DesktopColours.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "platform/gui/look/Contrast.h"

using namespace Qt::StringLiterals;

namespace gui {

// Swaps the application's style only if both its name and the palette's button text call for it.
void FollowDesktopColours() {
  const bool themed =
      QApplication::style()->name().compare(u"windowsvista"_s, Qt::CaseInsensitive) == 0;
  // Light means under 4.5 against white, so mid grey (128, about 3.95) counts too.
  const bool lightText =
      !IsReadable(QApplication::palette().color(QPalette::ButtonText), Qt::white);
  if (themed && lightText) {
    QApplication::setStyle(QStyleFactory::create(u"Windows"_s));
  }
}

}  // namespace gui
