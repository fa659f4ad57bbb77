#pragma once

class QWidget;

namespace gui {

enum MousePointer : int {
  vbDefault = 0,
  vbHourglass = 11,
};

// The busy cursor of one window: over the window and all of its controls.
void SetMousePointer(QWidget& form, MousePointer pointer);

}  // namespace gui
