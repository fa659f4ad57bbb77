// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace gui {

enum MousePointer : int {
  vbDefault = 0,
  vbHourglass = 11,
};

// The busy cursor of one window: over the window and all of its controls.
void SetMousePointer(QWidget& form, MousePointer pointer);

// Has the window system load the hourglass as soon as the form stands painted on screen, so
// that the first press of a button that shows it does not wait for the cursor theme to load
// (about 3 ms against 0.2 for later presses on X11).
void PrepareHourglassAfterFirstPaint(QWidget& form);

}  // namespace gui
