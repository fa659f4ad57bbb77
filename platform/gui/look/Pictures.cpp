// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/look/Pictures.h"

#include <QtMath>

#include "platform/gui/look/Twips.h"

namespace gui {

// Resizes a bitmap by layout DPI and device ratio together; a null bitmap, or a factor of 1,
// returns it untouched.
QPixmap ScaledForLayout(const QPixmap& bitmap, qreal devicePixelRatio) {
  const qreal factor = LayoutDpi() / 96.0 * devicePixelRatio;
  if (bitmap.isNull() || qFuzzyCompare(factor, 1.0)) {
    return bitmap;
  }
  // At 144 dpi and ratio 1 the factor is 1.5: 16 pixels become 24, smoothed.
  const bool whole = qFuzzyCompare(factor, qRound(factor));
  QPixmap scaled = bitmap.scaled(qRound(bitmap.width() * factor), qRound(bitmap.height() * factor),
                                 Qt::IgnoreAspectRatio,
                                 whole ? Qt::FastTransformation : Qt::SmoothTransformation);
  // Without this, Qt would draw the enlarged pixels at ratio 1, too big.
  scaled.setDevicePixelRatio(devicePixelRatio);
  return scaled;
}

}  // namespace gui
