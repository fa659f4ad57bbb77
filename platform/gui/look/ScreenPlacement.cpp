// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/look/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace gui {
namespace {

const QScreen* ScreenOf(const QWidget& window) {
  if (const QWidget* parent = window.parentWidget()) {
    return parent->window()->screen();
  }
  return window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
}

// Checks the place again as the window is shown, once the platform has made its window:
// Windows then knows the frame (its caption may be higher than the parent's), X11 not yet.
class KeptOnScreenWhenShown final : public QObject {
 public:
  explicit KeptOnScreenWhenShown(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      window_.removeEventFilter(this);
      KeepOnScreen(window_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

ScreenArea AreaOf(const QScreen& screen) {
  return {screen.availableGeometry(), screen.geometry().topLeft(), screen.devicePixelRatio()};
}

// Qt turns the window system's device pixels into logical ones by dividing by the ratio and
// rounding each length, and each place from the screen's edge, to the nearest whole pixel, a
// half up: what it gives as n logical pixels is at least n - 1/2 and less than n + 1/2 times the
// ratio in device pixels. At a ratio of 2 a work area 727 device pixels high is given as 364, at
// 3 a frame side of 4 device pixels as 1; a frame placed against the area's edge by those
// figures stood a device pixel outside it. Each length is taken here at its worst for the window.
int MostDevicePixels(int logical, qreal ratio) {
  return static_cast<int>(std::ceil((logical + 0.5) * ratio)) - 1;
}

int LeastDevicePixels(int logical, qreal ratio) {
  return static_cast<int>(std::ceil((logical - 0.5) * ratio));
}

// Where, on one axis, the client area may begin at the earliest and must end at the latest
// (logical pixels from the screen's edge) for its frame to lie within the area.
struct Span {
  int First;
  int End;
};

Span SpanInside(int areaStart, int areaLength, int before, int after, qreal ratio) {
  // Where the ratio is no whole number, the window's own place and size are rounded as well.
  const qreal own = ratio == std::floor(ratio) ? 0.0 : 0.5;
  const int first = MostDevicePixels(areaStart, ratio) + MostDevicePixels(before, ratio);
  // The area begins on the screen, whose edge Qt keeps in device pixels as it is.
  const int end = std::max(LeastDevicePixels(areaStart, ratio), 0) +
                  LeastDevicePixels(areaLength, ratio) - MostDevicePixels(after, ratio);
  return {static_cast<int>(std::ceil((first + own) / ratio)),
          static_cast<int>(std::floor((end - 2 * own) / ratio))};
}

Span Across(const QMargins& frame, const QRect& area, qreal ratio) {
  return SpanInside(area.left(), area.width(), frame.left(), frame.right(), ratio);
}

Span Down(const QMargins& frame, const QRect& area, qreal ratio) {
  return SpanInside(area.top(), area.height(), frame.top(), frame.bottom(), ratio);
}

}  // namespace

QPoint ClientInside(const QRect& client, const QMargins& frame, const ScreenArea& screen) {
  const QRect area = screen.Available.translated(-screen.Origin);
  const QPoint wanted = client.topLeft() - screen.Origin;
  const auto place = [](int start, int length, Span span) {
    return std::max(span.First, std::min(start, span.End - length));
  };
  return screen.Origin +
         QPoint(place(wanted.x(), client.width(), Across(frame, area, screen.Ratio)),
                place(wanted.y(), client.height(), Down(frame, area, screen.Ratio)));
}

QSize ClientRoom(const QMargins& frame, const ScreenArea& screen) {
  const QRect area = screen.Available.translated(-screen.Origin);
  const Span across = Across(frame, area, screen.Ratio);
  const Span down = Down(frame, area, screen.Ratio);
  return {std::max(across.End - across.First, 0), std::max(down.End - down.First, 0)};
}

QMargins FrameMargins(const QWidget& window) {
  // Under Wine, Qt has the frame a pixel inside the client area at the sides and the bottom
  // (Wine draws two or three pixels of border there): no side is taken as less than none.
  const auto margins = [](const QWidget& framed) {
    const QRect frame = framed.frameGeometry();
    const QRect client = framed.geometry();
    return QMargins(
        std::max(client.left() - frame.left(), 0), std::max(client.top() - frame.top(), 0),
        std::max(frame.right() - client.right(), 0), std::max(frame.bottom() - client.bottom(), 0));
  };
  if (window.isVisible() && window.frameGeometry() != window.geometry()) {
    return margins(window);
  }
  if (const QWidget* parent = window.parentWidget(); parent != nullptr && parent->isVisible()) {
    return margins(*parent->window());
  }
  return {};
}

QSize RoomOnScreen(const QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    return ClientRoom(FrameMargins(window), AreaOf(*screen));
  }
  return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
}

void PlaceOnScreen(QWidget& window, QPoint offset) {
  QRect clientArea(offset, window.size());
  if (const QScreen* screen = ScreenOf(window)) {
    clientArea.translate(screen->geometry().topLeft());
    clientArea.moveTopLeft(ClientInside(clientArea, FrameMargins(window), AreaOf(*screen)));
  }
  window.setGeometry(clientArea);
  new KeptOnScreenWhenShown(window);
}

void KeepOnScreen(QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    const QRect clientArea = window.geometry();
    const QPoint moved = ClientInside(clientArea, FrameMargins(window), AreaOf(*screen));
    if (moved != clientArea.topLeft()) {
      window.setGeometry(clientArea.translated(moved - clientArea.topLeft()));
    }
  }
}

}  // namespace gui
