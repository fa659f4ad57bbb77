// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace gui {

// The screen a window is placed on, as Qt gives it in device-independent pixels.
struct ScreenArea {
  QRect Available;    // the screen less the task bars
  QPoint Origin;      // the screen's top left corner, where its logical and device pixels meet
  qreal Ratio = 1.0;  // device pixels to a logical pixel
};

// Where a client area of that size goes so that all of its frame lies in the available area
// (in device pixels, whatever Qt's rounding to logical pixels hid): where it stands when it
// fits; otherwise moved no further than it must; where it is larger than the area, against the
// area's top and left edge, so that its caption and its top left corner can be seen.
QPoint ClientInside(const QRect& client, const QMargins& frame, const ScreenArea& screen);

// The largest client area whose frame fits in the available area, as ClientInside counts.
QSize ClientRoom(const QMargins& frame, const ScreenArea& screen);

// Which of the screens (their geometries) a frame at that place stands on most; where it
// stands on none, the one nearest to it; -1 without screens.
qsizetype NearestScreen(const QRect& frame, const QList<QRect>& screens);

// The frame the window system draws around a top-level window: its own where it has been
// framed already, otherwise that of the window it belongs to, which the same window manager
// frames (before it is mapped, X11 tells a window nothing of its frame); none without either.
QMargins FrameMargins(const QWidget& window);

// The room the screen a top-level window is on leaves its client area inside its frame;
// unbounded where it is on no screen.
QSize RoomOnScreen(const QWidget& window);

// Opens a top-level window with its client area at offset from the top left corner of the
// screen it belongs on (its parent's, or the primary screen), moved into that screen's
// available area where its frame would stand partly outside it. Placed again when it is shown
// and once more when the platform first knows its own frame (X11 says nothing of it until the
// window manager has framed the window, after it is mapped).
void PlaceOnScreen(QWidget& window, QPoint offset);

// The same for a place on the desktop, as X11's geometry gives it (-geometry +X-Y): the
// corner of the window's frame at a point of the virtual desktop, moved into the available
// area of the screen nearest to the frame there. Whatever place is asked, the window stands
// whole on a screen, not in the strip below a shorter one nor past the desktop's edge.
void PlaceOnDesktop(QWidget& window, QPoint point, Qt::Corner corner);

// Moves a top-level window, as it stands, into the available area of its screen where its
// frame stands partly outside it. A window still to be framed is put there again, with its own
// frame, once the platform knows that frame, wherever the window manager framed it.
void KeepOnScreen(QWidget& window);

// Keeps a fixed-size top-level window the size it is in logical pixels on every screen, and
// lays it out again when it comes to another screen. Moved to a screen at another scale, a
// window keeps its size in the window system's pixels (on X11: 439 x 55 drawn at 2 shows a
// quarter of the calculator); layOut runs when its screen changes, and the window is given its
// fixed size again when the window system has it at another size after that.
void FollowScreens(QWidget& window, std::function<void()> layOut);

}  // namespace gui
