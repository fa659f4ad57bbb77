#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace gui {

// Where a frame of that size goes so that all of it lies in the available area (the screen
// less the task bars): where it stands when it fits; otherwise moved no further than it must;
// where it is larger than the area, against the area's top and left edge, so that its caption
// and its top left corner can be seen.
QPoint FrameInside(const QRect& frame, const QRect& available);

// The frame the window system draws around a top-level window: its own where it has been
// framed already, otherwise that of the window it belongs to, which the same window manager
// frames (before it is mapped, X11 tells a window nothing of its frame); none without either.
QMargins FrameMargins(const QWidget& window);

// Opens a top-level window with its client area at offset from the top left corner of the
// screen it belongs on (its parent's, or the primary screen), moved into that screen's
// available area where its frame would stand partly outside it; checked again when it is
// shown, with its own frame where the platform knows it by then.
void PlaceOnScreen(QWidget& window, QPoint offset);

// Moves a top-level window, as it stands, into the available area of its screen where its
// frame stands partly outside it.
void KeepOnScreen(QWidget& window);

}  // namespace gui
