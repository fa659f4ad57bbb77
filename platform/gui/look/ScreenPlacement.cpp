// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/look/ScreenPlacement.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#ifndef _WIN32
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace gui {
namespace {

const QScreen* ScreenOf(const QWidget& window) {
  if (const QWidget* parent = window.parentWidget()) {
    return parent->window()->screen();
  }
  return window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
}

#ifndef _WIN32

// The 32-bit numbers of a property of the root window; none where it has none.
QList<std::uint32_t> RootCardinals(xcb_connection_t* connection, xcb_window_t root,
                                   const char* name) {
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  QList<std::uint32_t> numbers;
  if (atom != nullptr && atom->atom != XCB_ATOM_NONE) {
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_CARDINAL, 0, 1024),
        nullptr);
    if (property != nullptr && property->format == 32) {
      const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(property));
      const int count = xcb_get_property_value_length(property) / 4;
      numbers = QList<std::uint32_t>(values, values + count);
    }
    std::free(property);
  }
  std::free(atom);
  return numbers;
}

// The work area the window manager gives for the current desktop (_NET_WORKAREA), in the
// X server's pixels; none without one, or off X11.
QRect X11WorkArea() {
  // The offscreen platform answers for X11 too, without a connection.
  auto* x11 = qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1StringView("xcb")
                  ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
    return {};
  }
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr) {
    return {};
  }
  const QList<std::uint32_t> desktop =
      RootCardinals(connection, screen->root, "_NET_CURRENT_DESKTOP");
  const qsizetype current = desktop.isEmpty() ? 0 : desktop.first();
  const QList<std::uint32_t> areas = RootCardinals(connection, screen->root, "_NET_WORKAREA");
  if (areas.size() < 4 * (current + 1)) {
    return {};
  }
  const qsizetype at = 4 * current;
  return {static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]),
          static_cast<int>(areas[at + 2]), static_cast<int>(areas[at + 3])};
}

#endif

// Qt's available area of a screen. On X11 with more than one monitor, Qt 6 gives each
// monitor whole, the window manager's work area being one rectangle for the whole desktop:
// a window placed at the bottom of the taller of two monitors stood under the task bar. There
// the monitor is taken less what the work area leaves out of it.
QRect AvailableGeometry(const QScreen& screen) {
  QRect available = screen.availableGeometry();
#ifndef _WIN32
  if (QGuiApplication::screens().size() > 1) {
    if (const QRect work = X11WorkArea(); work.isValid()) {
      // A screen's place is in the server's pixels, its size in Qt's logical ones.
      const QRect monitor = screen.geometry();
      const qreal ratio = screen.devicePixelRatio();
      const QRect shared =
          QRect(monitor.topLeft(), (QSizeF(monitor.size()) * ratio).toSize()).intersected(work);
      if (!shared.isEmpty()) {
        const QPoint start = shared.topLeft() - monitor.topLeft();
        const int left = static_cast<int>(std::ceil(start.x() / ratio));
        const int top = static_cast<int>(std::ceil(start.y() / ratio));
        const int right = static_cast<int>(std::floor((start.x() + shared.width()) / ratio));
        const int bottom = static_cast<int>(std::floor((start.y() + shared.height()) / ratio));
        available &= QRect(monitor.left() + left, monitor.top() + top, right - left, bottom - top);
      }
    }
  }
#endif
  return available;
}

ScreenArea AreaOf(const QScreen& screen) {
  return {AvailableGeometry(screen), screen.geometry().topLeft(), screen.devicePixelRatio()};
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

QMargins MarginsOf(const QWidget& framed) {
  // Under Wine, Qt has the frame a pixel inside the client area at the sides and the bottom
  // (Wine draws two or three pixels of border there): no side is taken as less than none.
  const QRect frame = framed.frameGeometry();
  const QRect client = framed.geometry();
  return {std::max(client.left() - frame.left(), 0), std::max(client.top() - frame.top(), 0),
          std::max(frame.right() - client.right(), 0),
          std::max(frame.bottom() - client.bottom(), 0)};
}

// Where a window's client area goes with a frame of those margins.
using Placement = std::function<QRect(const QMargins& frame)>;

// Places a window now, again as it is shown, and once more when it first has a frame of its
// own, which Windows knows when the window is shown and X11 only once the window manager has
// framed it. Qt takes that frame in only as it handles the ConfigureNotify the window manager
// sends after reparenting the window, which need not come before the window's first paint and,
// the window staying where it is, brings no move: a calculator painted first stayed placed as
// if it had no frame, its border past the screen's edge. So the place is checked at each move
// and paint, and on X11 after each ConfigureNotify for the window as well.
class PlacedWithItsFrame final : public QObject, public QAbstractNativeEventFilter {
 public:
  PlacedWithItsFrame(QWidget& window, Placement placement)
      : QObject(&window), window_(window), placement_(std::move(placement)) {
    // The place asked for last is the one that holds.
    for (QObject* earlier : window.findChildren<QObject*>(kName, Qt::FindDirectChildrenOnly)) {
      delete earlier;
    }
    setObjectName(kName);
    Place(FrameMargins(window));
    window.installEventFilter(this);
    if (QGuiApplication::platformName() == QLatin1StringView("xcb")) {
      QCoreApplication::instance()->installNativeEventFilter(this);
    }
  }

  PlacedWithItsFrame(const PlacedWithItsFrame&) = delete;
  PlacedWithItsFrame& operator=(const PlacedWithItsFrame&) = delete;

  ~PlacedWithItsFrame() override {
    if (QCoreApplication* application = QCoreApplication::instance()) {
      application->removeNativeEventFilter(this);
    }
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
#ifndef _WIN32
    const WId id = window_.internalWinId();
    if (eventType == "xcb_generic_event_t" && id != 0 &&
        (static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80) ==
            XCB_CONFIGURE_NOTIFY &&
        static_cast<const xcb_configure_notify_event_t*>(message)->window == id) {
      // Qt takes the new frame when it handles the event, after this filter.
      QMetaObject::invokeMethod(this, &PlacedWithItsFrame::PlaceOnceFramed, Qt::QueuedConnection);
    }
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) {
      return false;
    }
    switch (event->type()) {
      case QEvent::Show:
        Place(FrameMargins(window_));
        break;
      case QEvent::Move:
      case QEvent::Paint:
        PlaceOnceFramed();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Place(const QMargins& frame) {
    const QRect client = placement_(frame);
    if (client != window_.geometry()) {
      window_.setGeometry(client);
    }
  }

  void PlaceOnceFramed() {
    if (!placed_ && window_.isVisible() && window_.frameGeometry() != window_.geometry()) {
      placed_ = true;
      window_.removeEventFilter(this);
      Place(MarginsOf(window_));
      deleteLater();
    }
  }

  static inline const QString kName = QStringLiteral("placedWithItsFrame");

  QWidget& window_;
  Placement placement_;
  bool placed_ = false;
};

class FollowingScreens final : public QObject {
 public:
  FollowingScreens(QWidget& window, std::function<void()> layOut)
      : QObject(&window), window_(window), layOut_(std::move(layOut)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) {
      return false;
    }
    switch (event->type()) {
      case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
      case QEvent::DevicePixelRatioChange:
#endif
        layOut_();
        // The window system's size in the new scale comes after the change, as a resize.
        resizes_ = 2;
        Refit();
        break;
      case QEvent::Resize:
        Refit();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // A few times after each change only: a window manager that holds the window at another
  // size would otherwise be answered for ever.
  void Refit() {
    const QSize fixed = window_.minimumSize();
    if (resizes_ > 0 && fixed == window_.maximumSize() && window_.size() != fixed) {
      --resizes_;
      window_.resize(fixed);
    }
  }

  QWidget& window_;
  std::function<void()> layOut_;
  int resizes_ = 0;
};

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
  if (window.isVisible() && window.frameGeometry() != window.geometry()) {
    return MarginsOf(window);
  }
  if (const QWidget* parent = window.parentWidget(); parent != nullptr && parent->isVisible()) {
    return MarginsOf(*parent->window());
  }
  return {};
}

qsizetype NearestScreen(const QRect& frame, const QList<QRect>& screens) {
  qsizetype nearest = -1;
  qint64 mostShared = 0;
  qint64 leastDistance = 0;
  for (qsizetype i = 0; i < screens.size(); ++i) {
    const QRect shared = frame.intersected(screens[i]);
    const qint64 area = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
    const qint64 dx =
        std::max({screens[i].left() - frame.right(), frame.left() - screens[i].right(), 0});
    const qint64 dy =
        std::max({screens[i].top() - frame.bottom(), frame.top() - screens[i].bottom(), 0});
    const qint64 distance = dx * dx + dy * dy;
    if (nearest < 0 || area > mostShared ||
        (mostShared == 0 && area == 0 && distance < leastDistance)) {
      nearest = i;
      mostShared = area;
      leastDistance = distance;
    }
  }
  return nearest;
}

QSize RoomOnScreen(const QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    return ClientRoom(FrameMargins(window), AreaOf(*screen));
  }
  return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
}

void PlaceOnScreen(QWidget& window, QPoint offset) {
  new PlacedWithItsFrame(window, [&window, offset](const QMargins& frame) {
    QRect clientArea(offset, window.size());
    if (const QScreen* screen = ScreenOf(window)) {
      clientArea.translate(screen->geometry().topLeft());
      clientArea.moveTopLeft(ClientInside(clientArea, frame, AreaOf(*screen)));
    }
    return clientArea;
  });
}

void PlaceOnDesktop(QWidget& window, QPoint point, Qt::Corner corner) {
  new PlacedWithItsFrame(window, [&window, point, corner](const QMargins& frame) {
    const QSize frameSize = window.size().grownBy(frame);
    const bool right = corner == Qt::TopRightCorner || corner == Qt::BottomRightCorner;
    const bool bottom = corner == Qt::BottomLeftCorner || corner == Qt::BottomRightCorner;
    const QRect framed(
        point - QPoint(right ? frameSize.width() : 0, bottom ? frameSize.height() : 0), frameSize);
    QRect clientArea = framed.marginsRemoved(frame);
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> geometries;
    for (const QScreen* screen : screens) {
      geometries.append(screen->geometry());
    }
    if (const qsizetype nearest = NearestScreen(framed, geometries); nearest >= 0) {
      clientArea.moveTopLeft(ClientInside(clientArea, frame, AreaOf(*screens[nearest])));
    }
    return clientArea;
  });
}

void FollowScreens(QWidget& window, std::function<void()> layOut) {
  new FollowingScreens(window, std::move(layOut));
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
