// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace testing_support {

// What a repeat run was started with, told by its registration (CMakeLists.txt), against what
// the application finds: a theme, a scheme or a font that did not take effect fails the run
// before it tests anything else. Each expectation is checked where it is set:
//   VELTANO_EXPECT_THEME_FONT   the platform theme's font, "family,points" ("Sans,10")
//   VELTANO_EXPECT_THEME_STYLE  the style the platform theme offers first, the one Qt would
//                               choose ("Fusion")
//   VELTANO_EXPECT_WINDOW       the palette's window colour, "#rrggbb"
//   VELTANO_EXPECT_WINDOW_TEXT  the palette's window text colour
//   VELTANO_EXPECT_FACES        faces the machine must have, and with a leading "-" faces it
//                               must lack, by comma ("Ume P Gothic,-IPAPGothic")
// Returns what differs, or an empty text; it must be called before the program sets its own
// font or colours.
QString UnmetDesktopExpectations();

}  // namespace testing_support
