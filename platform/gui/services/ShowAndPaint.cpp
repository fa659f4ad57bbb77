// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/ShowAndPaint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <QWindow>

namespace gui {

void ShowAndPaint(QWidget& window) {
  window.show();
  QCoreApplication::processEvents();
  // An X server maps the window and sends its expose a moment later. Qt paints the window
  // while it handles that expose, so once the window is exposed it is painted; a second paint
  // would only draw the same pixels again.
  const QDeadlineTimer deadline(1000);
  QWindow* handle = window.windowHandle();
  while (handle != nullptr && !handle->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

}  // namespace gui
