// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/widgets/Shape.h"

#include <QPainter>

namespace gui {

// Fills the widget's rectangle, then outlines it, skipping whichever colour is invalid, as both
// are at first.
Shape::Shape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Shape::SetBorderColor(const QColor& color) {
  border_ = color;
  update();
}

void Shape::SetFillColor(const QColor& color) {
  fill_ = color;
  update();
}

void Shape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (fill_.isValid()) {
    painter.fillRect(rect(), fill_);
  }
  if (border_.isValid()) {
    painter.setPen(QPen(border_, 1));
    // The pen adds a pixel at right and bottom: a 100 by 20 widget passes 99 by 19 to keep those
    // edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace gui
