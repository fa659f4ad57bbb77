// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

class QWidget;

// Where a window is asked to open, in the X11 form [=][WxH][{+-}X{+-}Y]: +X and +Y from the
// left and top edge of the desktop, -X and -Y from its right and bottom edge, to the window's
// frame. A fixed window keeps its size whatever WxH says, and stands whole in the work area of
// the screen nearest to the place asked.
struct WindowGeometry {
  std::optional<int> Width;
  std::optional<int> Height;
  std::optional<int> X;
  std::optional<int> Y;
  bool XFromRight = false;
  bool YFromBottom = false;
};

// The geometry a text gives, or nothing when it is none.
std::optional<WindowGeometry> ParseWindowGeometry(const QString& text);

// What the command line asks of the calculator window: Qt's -qwindowtitle and -qwindowgeometry,
// which Qt itself would give the first window shown, the splash.
struct MainWindowOptions {
  std::optional<QString> Title;
  std::optional<WindowGeometry> Geometry;

  bool IsEmpty() const { return !Title && !Geometry; }

  // Gives the window its caption and place, before it is on screen.
  void ApplyTo(QWidget& window) const;
};

// Applies the options to the calculator when it is first shown.
void ApplyWhenTheCalculatorShows(const MainWindowOptions& options);
