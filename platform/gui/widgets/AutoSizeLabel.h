// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace gui {

// A label that is always exactly as large as its caption, growing from its top-left corner,
// whenever the caption or the font changes.
class AutoSizeLabel final : public QLabel {
 public:
  explicit AutoSizeLabel(QWidget* parent = nullptr);

  void setCaption(const QString& caption);

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace gui
