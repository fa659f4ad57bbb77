// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QEvent>
#include <QObject>
#include <stdexcept>

namespace testing_support {

// Throws out of its event handler on a QEvent::User, as a fault in any handler would.
class FaultyObject final : public QObject {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      throw std::runtime_error("fault in a handler");
    }
    return QObject::event(event);
  }
};

}  // namespace testing_support
