// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace gui {

// Gives a top-level window the thin single border of a captionless window and no title of its
// own, so that its task-bar button carries no name. Qt offers neither: a window without a title
// hint gets no decorations at all on X11 and a thick frame on Windows, and an empty title
// becomes the application's name. Does nothing where the window system draws no frames
// (Wayland, offscreen).
void SetBorderOnly(QWidget& window);

}  // namespace gui
