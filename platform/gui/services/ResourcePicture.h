// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>

namespace gui {

// A bitmap from the executable's resources by its number; raises runtime error 326 when the
// executable holds no such bitmap.
QPixmap LoadResPicture(int id);

// The application's icon from the executable's resources, made once and shared by every window
// that shows it.
QIcon ApplicationIcon();

}  // namespace gui
