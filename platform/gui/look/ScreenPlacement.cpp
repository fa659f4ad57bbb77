// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/look/ScreenPlacement.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>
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

// The connection to the X server; none off X11 (the offscreen platform answers for X11 too,
// without one).
xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp != nullptr && QGuiApplication::platformName() == QLatin1StringView("xcb")
                  ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                  : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  return connection != nullptr && xcb_connection_has_error(connection) == 0 ? connection : nullptr;
}

xcb_window_t X11Root(xcb_connection_t* connection) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  return screen != nullptr ? screen->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The atom of that name; none where no client has named it yet, unless it is to be made. An
// atom stays what it is for the connection's life, so each is asked for once.
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name, bool make) {
  static QHash<QByteArray, xcb_atom_t> known;
  if (const auto found = known.constFind(name); found != known.cend()) {
    return *found;
  }
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, make ? 0 : 1,
                                            static_cast<std::uint16_t>(std::strlen(name)), name),
                            nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  if (atom != XCB_ATOM_NONE) {
    known.insert(name, atom);
  }
  return atom;
}

// The 32-bit numbers of a property of a window, of that type; none where it has none.
QList<std::uint32_t> X11Numbers(xcb_connection_t* connection, xcb_window_t window, const char* name,
                                xcb_atom_t type) {
  QList<std::uint32_t> numbers;
  const xcb_atom_t property = X11Atom(connection, name, false);
  if (property == XCB_ATOM_NONE || window == XCB_WINDOW_NONE) {
    return numbers;
  }
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr);
  if (reply != nullptr && reply->type == type && reply->format == 32) {
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    numbers = QList<std::uint32_t>(values, values + count);
  }
  std::free(reply);
  return numbers;
}

// The work area the window manager gives for the current desktop (_NET_WORKAREA), in the
// X server's pixels; none without one, or off X11.
QRect X11WorkArea() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) {
    return {};
  }
  const xcb_window_t root = X11Root(connection);
  const QList<std::uint32_t> desktop =
      X11Numbers(connection, root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
  const qsizetype current = desktop.isEmpty() ? 0 : desktop.first();
  const QList<std::uint32_t> areas =
      X11Numbers(connection, root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
  if (areas.size() < 4 * (current + 1)) {
    return {};
  }
  const qsizetype at = 4 * current;
  return {static_cast<int>(areas[at]), static_cast<int>(areas[at + 1]),
          static_cast<int>(areas[at + 2]), static_cast<int>(areas[at + 3])};
}

// Whether the window manager tells each window it frames the frame's size in the window's
// _NET_FRAME_EXTENTS, as it says in the root window's _NET_SUPPORTED.
bool X11TellsFrames(xcb_connection_t* connection) {
  const xcb_atom_t extents = X11Atom(connection, "_NET_FRAME_EXTENTS", false);
  return extents != XCB_ATOM_NONE &&
         X11Numbers(connection, X11Root(connection), "_NET_SUPPORTED", XCB_ATOM_ATOM)
             .contains(extents);
}

// The frame the window manager has told a top-level window it put around it, in logical
// pixels; none before it has told it.
std::optional<QMargins> X11Frame(xcb_connection_t* connection, const QWidget& window) {
  const QList<std::uint32_t> sides =
      X11Numbers(connection, static_cast<xcb_window_t>(window.internalWinId()),
                 "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  if (sides.size() != 4) {
    return std::nullopt;
  }
  // Left, right, top and bottom, in the server's pixels; Qt rounds each side so too.
  const qreal ratio = window.devicePixelRatioF();
  const auto side = [ratio](std::uint32_t pixels) {
    return static_cast<int>(std::lround(pixels / ratio));
  };
  return QMargins(side(sides[0]), side(sides[2]), side(sides[1]), side(sides[3]));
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

// The frame around a shown top-level window, once the window system has framed it; none before
// that. An X11 window manager that tells frames is taken at its word: Qt keeps the frame it
// found at the window's last ConfigureNotify, the widget the one it had at its last move, and a
// window manager may tell the frame after both (IceWM sets _NET_FRAME_EXTENTS after the
// ConfigureNotify it sends on framing a window, and moves it no more).
std::optional<QMargins> KnownFrame(const QWidget& window) {
  if (!window.isVisible()) {
    return std::nullopt;
  }
#ifndef _WIN32
  if (xcb_connection_t* connection = X11Connection();
      connection != nullptr && X11TellsFrames(connection)) {
    return X11Frame(connection, window);
  }
#endif
  if (window.frameGeometry() != window.geometry()) {
    return MarginsOf(window);
  }
  return std::nullopt;
}

// Where a window's client area goes with a frame of those margins.
using Placement = std::function<QRect(const QMargins& frame)>;

// Places a window now, again as it is shown, and once more when its frame is first known
// (KnownFrame), which Windows knows when the window is shown and X11 only once the window
// manager has framed it, after it is mapped. On X11 that comes with no event Qt passes on to the
// window: the window manager's _NET_FRAME_EXTENTS, or, where it tells no frames, a ConfigureNotify
// after the window has been reparented into its frame (the window staying where it is, no move
// follows). So the frame is looked for at each move and paint, and on X11 after each of those
// events for the window as well.
class PlacedWithItsFrame final : public QObject, public QAbstractNativeEventFilter {
 public:
  // The names of a window's pending placements among its children: one asked for, and one
  // that keeps the window where the program last put it.
  static inline const QString kAsked = QStringLiteral("placedWithItsFrame");
  static inline const QString kKept = QStringLiteral("keptWithItsFrame");

  PlacedWithItsFrame(QWidget& window, Placement placement, const QString& name = kAsked)
      : QObject(&window), window_(window), placement_(std::move(placement)) {
    // The place asked for last is the one that holds, over where the window was kept too.
    for (QObject* earlier : window.findChildren<QObject*>(Qt::FindDirectChildrenOnly)) {
      if (earlier->objectName() == name || (name == kAsked && earlier->objectName() == kKept)) {
        delete earlier;
      }
    }
    setObjectName(name);
    Place(FrameMargins(window));
    window.installEventFilter(this);
#ifndef _WIN32
    if (xcb_connection_t* connection = X11Connection()) {
      frameExtents_ = X11Atom(connection, "_NET_FRAME_EXTENTS", true);
      QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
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
    const auto id = static_cast<xcb_window_t>(window_.internalWinId());
    if (eventType != "xcb_generic_event_t" || id == XCB_WINDOW_NONE) {
      return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
      case XCB_CONFIGURE_NOTIFY:
        // Qt takes the new frame when it handles the event, after this filter.
        if (reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == id) {
          QMetaObject::invokeMethod(this, &PlacedWithItsFrame::PlaceOnceFramed,
                                    Qt::QueuedConnection);
        }
        break;
      case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->window == id && change->atom == frameExtents_) {
          QMetaObject::invokeMethod(this, &PlacedWithItsFrame::PlaceOnceFramed,
                                    Qt::QueuedConnection);
        }
        break;
      }
      default:
        break;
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
    if (placed_) {
      return;
    }
    if (const std::optional<QMargins> frame = KnownFrame(window_)) {
      placed_ = true;
      window_.removeEventFilter(this);
      Place(*frame);
      deleteLater();
    }
  }

  QWidget& window_;
  Placement placement_;
#ifndef _WIN32
  xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
#endif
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
  if (const std::optional<QMargins> frame = KnownFrame(window)) {
    return *frame;
  }
  if (const QWidget* parent = window.parentWidget(); parent != nullptr) {
    return KnownFrame(*parent->window()).value_or(QMargins());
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
  const QScreen* screen = window.screen();
  if (screen == nullptr) {
    return;
  }
  const QRect clientArea = window.geometry();
  const QRect kept(ClientInside(clientArea, FrameMargins(window), AreaOf(*screen)),
                   clientArea.size());
  if (kept != clientArea) {
    window.setGeometry(kept);
  }
  // Not framed yet, the window was kept inside with its owner's frame, or none; and the window
  // manager may yet put it elsewhere as it frames it: IceWM now and then gives a dialog the
  // place it had before the program moved it, its frame past the screen's edge. So it is put
  // where it was kept once more once its own frame is known. A place asked for with
  // PlaceOnScreen or PlaceOnDesktop, still to be taken, holds and keeps it inside itself.
  if (!KnownFrame(window) && window.findChild<QObject*>(PlacedWithItsFrame::kAsked,
                                                        Qt::FindDirectChildrenOnly) == nullptr) {
    new PlacedWithItsFrame(
        window,
        [&window, kept](const QMargins& frame) {
          const QScreen* now = window.screen();
          return now == nullptr ? kept
                                : QRect(ClientInside(kept, frame, AreaOf(*now)), kept.size());
        },
        PlacedWithItsFrame::kKept);
  }
}

}  // namespace gui
