// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/ResourcePicture.h"

#include <QImageReader>
#include <QString>

#include "platform/runtime/ErrorInfo.h"
#include "platform/runtime/RuntimeError.h"

using namespace Qt::StringLiterals;

namespace gui {
namespace {

// Read as the format it is. A reader left to detect formats asks every image plug-in whether
// it can read the file, even when the format is named, which loads the GIF, ICO and JPEG
// plug-ins (and libjpeg) for nothing; BMP and PNG are Qt's own.
QPixmap ReadResource(const QString& path, const char* format) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImageReader(&reader);
}

}  // namespace

QPixmap LoadResPicture(int id) {
  const QPixmap picture = ReadResource(u":/bitmap/%1.bmp"_s.arg(id), "bmp");
  if (picture.isNull()) {
    throw runtime::RuntimeError(runtime::ErrorNumber::ResourceNotFound, u"LoadResPicture");
  }
  return picture;
}

QIcon ApplicationIcon() {
  // Kept to the end of the process: an icon must not outlive the application object, which a
  // static one destroyed after main() would.
  static const QIcon* const icon = new QIcon(ReadResource(u":/icon/veltano.png"_s, "png"));
  return *icon;
}

}  // namespace gui
