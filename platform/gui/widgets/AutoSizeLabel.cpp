// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/widgets/AutoSizeLabel.h"

#include <QEvent>

namespace gui {

// Fits the label to its caption by calling adjustSize after setCaption and after a font change.
AutoSizeLabel::AutoSizeLabel(QWidget* parent) : QLabel(parent) {}

void AutoSizeLabel::setCaption(const QString& caption) {
  setText(caption);
  adjustSize();
}

void AutoSizeLabel::changeEvent(QEvent* event) {
  // QLabel takes in the new font first, so that adjustSize measures with it.
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    adjustSize();
  }
}

}  // namespace gui
