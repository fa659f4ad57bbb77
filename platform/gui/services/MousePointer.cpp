// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/MousePointer.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace gui {
namespace {

// Waits for the form's first paint, then, once that paint is on screen, shows and takes back
// the hourglass with no event in between: the platform creates the cursor, the user sees
// nothing.
class HourglassPreparer final : public QObject {
 public:
  explicit HourglassPreparer(QWidget& form) : QObject(&form), form_(form) {
    form.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &form_ && event->type() == QEvent::Paint) {
      form_.removeEventFilter(this);
      QMetaObject::invokeMethod(
          this,
          [this] {
            SetMousePointer(form_, vbHourglass);
            SetMousePointer(form_, vbDefault);
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget& form_;
};

}  // namespace

void SetMousePointer(QWidget& form, MousePointer pointer) {
  if (pointer == vbHourglass) {
    form.setCursor(Qt::WaitCursor);
  } else {
    form.unsetCursor();
  }
}

void PrepareHourglassAfterFirstPaint(QWidget& form) { new HourglassPreparer(form); }

}  // namespace gui
