// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/errors/Application.h"

#include "platform/gui/errors/UntrappedError.h"

namespace gui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  // Stays false when a handler throws, because the assignment below is then never reached; the
  // event then counts as not handled.
  bool handled = false;
  RunUntrapped([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

}  // namespace gui
