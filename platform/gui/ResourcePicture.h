#pragma once

#include <QPixmap>

namespace gui {

// A bitmap from the executable's resources by its number; raises runtime error 326 when the
// executable holds no such bitmap.
QPixmap LoadResPicture(int id);

}  // namespace gui
