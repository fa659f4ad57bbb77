/*
 * Loads a bitmap from Qt's resources by number, 101 from ":/bitmap/101.bmp", and turns a null
 * pixmap into a runtime error.
 */
#include "platform/gui/ResourcePicture.h"

#include <QString>

#include "platform/runtime/ErrorInfo.h"
#include "platform/runtime/RuntimeError.h"

namespace gui {

QPixmap LoadResPicture(int id) {
  QPixmap picture(u":/bitmap/%1.bmp"_qs.arg(id), "BMP");
  if (picture.isNull()) {
    throw runtime::RuntimeError(runtime::ErrorNumber::ResourceNotFound, u"LoadResPicture");
  }
  return picture;
}

}  // namespace gui
