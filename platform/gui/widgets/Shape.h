// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QWidget>

namespace gui {

// A rectangle drawn on a form: an outline, a filled area, or both. It takes no input.
class Shape final : public QWidget {
 public:
  explicit Shape(QWidget* parent = nullptr);

  // An invalid colour draws no border (or no fill).
  void SetBorderColor(const QColor& color);
  void SetFillColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor border_;
  QColor fill_;
};

}  // namespace gui
