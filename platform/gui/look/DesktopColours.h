// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gui {

// Where the desktop's colours put light text on dark faces (a dark or high-contrast scheme)
// and the style would draw the faces in colours of its own, the text would stand light on
// light: Windows' visual styles (Qt's windowsvista style) draw buttons and boxes as the theme
// has them, whatever the system's colours. There the classic Windows style takes over, which
// draws every face in the desktop's own colours, as Windows' high-contrast schemes look.
// Elsewhere nothing changes. Called once at start-up, before any window is made.
void FollowDesktopColours();

}  // namespace gui
