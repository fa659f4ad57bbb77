// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;

namespace gui {
class AutoSizeLabel;
class Shape;
}  // namespace gui

// The start-up picture: title, version and copyright beside bitmap 101, and a progress bar
// that shows only when asked for. It has no behaviour of its own; the start-up routines fill it.
class frmSplash final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(frmSplash)

 public:
  explicit frmSplash(QWidget* parent = nullptr);
  ~frmSplash() override;

  // In the order the window holds them (later ones lie on top).
  gui::AutoSizeLabel* const lblVersion;
  gui::Shape* const shpLoadingMax;
  QLabel* const lblCopyright;
  QLabel* const imgSplash;
  gui::AutoSizeLabel* const lblAppTitle;
  gui::Shape* const shpLoadingNow;

  // The progress maximum the splash was shown with.
  std::int16_t LoadingMaxValue = 0;
};
