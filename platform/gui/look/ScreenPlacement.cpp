#include "platform/gui/look/ScreenPlacement.h"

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
  const auto margins = [](const QWidget& framed) {
    const QRect frame = framed.frameGeometry();
    const QRect client = framed.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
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
