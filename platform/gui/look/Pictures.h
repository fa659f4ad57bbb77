// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

namespace gui {

// A bitmap as large as the layout around it: its pixels are the layout's at 96 dpi, so it
// grows with the layout DPI and with the device pixels to a logical pixel. Scaled by a whole
// factor, each pixel becomes a square of pixels, sharp as the bitmap was drawn; by any other
// factor it is smoothed, since uneven squares would be worse.
QPixmap ScaledForLayout(const QPixmap& bitmap, qreal devicePixelRatio);

}  // namespace gui
