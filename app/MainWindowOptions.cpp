// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "app/MainWindowOptions.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "forms/frmMain.h"
#include "platform/gui/look/ScreenPlacement.h"

namespace {

// Reads the digits at position, moving past them; nothing when there are none.
std::optional<int> ReadNumber(const QString& text, qsizetype& position) {
  const qsizetype start = position;
  // isDigit() also accepts digits of other scripts, such as full-width ones; the second test keeps
  // to ASCII.
  while (position < text.size() && text.at(position).isDigit() &&
         text.at(position).unicode() < 0x80) {
    ++position;
  }
  bool ok = false;
  // Fails on an empty run of digits and on a number too large for int, though position has then
  // moved past the digits.
  const int value = text.mid(start, position - start).toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// Reads "+N" or "-N" at position into value and fromFar (true for "-").
bool ReadOffset(const QString& text, qsizetype& position, std::optional<int>& value,
                bool& fromFar) {
  if (position >= text.size() || (text.at(position) != u'+' && text.at(position) != u'-')) {
    return false;
  }
  fromFar = text.at(position) == u'-';
  ++position;
  value = ReadNumber(text, position);
  return value.has_value();
}

// Waits for the calculator's first show event, which comes before its window is mapped.
class CalculatorShowWatcher final : public QObject {
 public:
  explicit CalculatorShowWatcher(const MainWindowOptions& options)
      : QObject(QCoreApplication::instance()), options_(options) {
    // Filters the events of the whole application, because the calculator need not exist yet. The
    // application is also the parent, so it deletes a watcher that never saw its window.
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* calculator = qobject_cast<frmMain*>(watched)) {
        // Removed first, so the options are applied once only. deleteLater() is used because this
        // object's own method is still running.
        QCoreApplication::instance()->removeEventFilter(this);
        options_.ApplyTo(*calculator);
        deleteLater();
      }
    }
    // The show event always goes on to its receiver.
    return false;
  }

 private:
  MainWindowOptions options_;
};

}  // namespace

// "439x55-0+10" gives Width 439, Height 55, X 0 from the right and Y 10 from the top.
std::optional<WindowGeometry> ParseWindowGeometry(const QString& text) {
  WindowGeometry geometry;
  qsizetype position = text.startsWith(u'=') ? 1 : 0;
  if (position < text.size() && text.at(position).isDigit()) {
    geometry.Width = ReadNumber(text, position);
    if (position >= text.size() || (text.at(position) != u'x' && text.at(position) != u'X')) {
      return std::nullopt;
    }
    ++position;
    geometry.Height = ReadNumber(text, position);
    if (!geometry.Height) {
      return std::nullopt;
    }
  }
  // Offsets come as a pair, X before Y: "+100" alone is refused.
  if (position < text.size() && !(ReadOffset(text, position, geometry.X, geometry.XFromRight) &&
                                  ReadOffset(text, position, geometry.Y, geometry.YFromBottom))) {
    return std::nullopt;
  }
  // Refuses trailing text, and a text that gives neither size nor place, such as "" or "=".
  if (position != text.size() || (!geometry.Width && !geometry.X)) {
    return std::nullopt;
  }
  return geometry;
}

void MainWindowOptions::ApplyTo(QWidget& window) const {
  if (Title) {
    window.setWindowTitle(*Title);
  }
  // A geometry with a size alone moves nothing.
  if (Geometry && Geometry->X && Geometry->Y) {
    const QScreen* screen = window.screen();
    const QRect desktop = screen != nullptr ? screen->virtualGeometry() : QRect();
    // QRect::right() is the last pixel inside, hence the + 1: on a desktop 1920 wide from 0,
    // "-100" gives 1919 + 1 - 100 = 1820. bottom() works the same way.
    const int x =
        Geometry->XFromRight ? desktop.right() + 1 - *Geometry->X : desktop.left() + *Geometry->X;
    const int y =
        Geometry->YFromBottom ? desktop.bottom() + 1 - *Geometry->Y : desktop.top() + *Geometry->Y;
    // The window's corner that belongs at the point: "-0-0" means its bottom right corner in that
    // of the desktop.
    const Qt::Corner corner =
        Geometry->XFromRight ? (Geometry->YFromBottom ? Qt::BottomRightCorner : Qt::TopRightCorner)
                             : (Geometry->YFromBottom ? Qt::BottomLeftCorner : Qt::TopLeftCorner);
    gui::PlaceOnDesktop(window, QPoint(x, y), corner);
  }
}

void ApplyWhenTheCalculatorShows(const MainWindowOptions& options) {
  // Needs the application object to exist, as the watcher attaches itself to it.
  if (!options.IsEmpty()) {
    new CalculatorShowWatcher(options);
  }
}
