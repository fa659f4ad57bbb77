/*
 * Sets the wait cursor for vbHourglass; any other value removes the window's own cursor.
 */
#include "platform/gui/MousePointer.h"

#include <QWidget>

namespace gui {

void SetMousePointer(QWidget& form, MousePointer pointer) {
  if (pointer == vbHourglass) {
    form.setCursor(Qt::WaitCursor);
  } else {
    form.unsetCursor();
  }
}

}  // namespace gui
