// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

namespace gui {

// The application object; its event delivery is the last line against an exception escaping
// an event handler, which it reports as an untrapped error.
class Application final : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace gui
