#include "platform/gui/look/ScreenPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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

// The window's frame, were its client area at clientArea.
QRect FrameAround(const QWidget& window, const QRect& clientArea) {
  return clientArea.marginsAdded(FrameMargins(window));
}

}  // namespace

QPoint FrameInside(const QRect& frame, const QRect& available) {
  const int x =
      std::max(available.left(),
               std::min(frame.left(), available.left() + available.width() - frame.width()));
  const int y =
      std::max(available.top(),
               std::min(frame.top(), available.top() + available.height() - frame.height()));
  return {x, y};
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

void PlaceOnScreen(QWidget& window, QPoint offset) {
  QRect clientArea(offset, window.size());
  if (const QScreen* screen = ScreenOf(window)) {
    clientArea.translate(screen->geometry().topLeft());
    const QRect frame = FrameAround(window, clientArea);
    clientArea.translate(FrameInside(frame, screen->availableGeometry()) - frame.topLeft());
  }
  window.setGeometry(clientArea);
  new KeptOnScreenWhenShown(window);
}

void KeepOnScreen(QWidget& window) {
  if (const QScreen* screen = window.screen()) {
    const QRect frame = FrameAround(window, window.geometry());
    const QPoint moved = FrameInside(frame, screen->availableGeometry());
    if (moved != frame.topLeft()) {
      window.setGeometry(window.geometry().translated(moved - frame.topLeft()));
    }
  }
}

}  // namespace gui
