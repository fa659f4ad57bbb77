// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace gui {

// Shows a window modeless and yields to the event loop so that it is on screen, painted,
// before the caller goes on with work that keeps the loop busy. Waits at most a second for
// the window system to expose it.
void ShowAndPaint(QWidget& window);

}  // namespace gui
