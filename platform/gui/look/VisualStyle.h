// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gui {

// While it lives (around the making of the application object, which chooses the style), the
// Windows program's style is windowsvista, Windows' own visual styles, on every Windows from 7
// to 11: Qt 6.7 and later would choose its windows11 style on Windows 11. That style puts a
// fixed light or dark palette of its own in place of the desktop's colours (all but
// high-contrast ones), so the windows would no longer follow the user's scheme, and it draws
// the boxes with a faint frame and an accent line under them and "=" as a rounded button,
// which is not the calculator's look. One style everywhere is also the one the suite checks.
// A style the user names (-style, QT_STYLE_OVERRIDE) is still the one used. Elsewhere it does
// nothing.
class VisualStyleByDefault {
 public:
  VisualStyleByDefault();
  ~VisualStyleByDefault();
  VisualStyleByDefault(const VisualStyleByDefault&) = delete;
  VisualStyleByDefault& operator=(const VisualStyleByDefault&) = delete;

 private:
  bool chosen_ = false;
};

}  // namespace gui
