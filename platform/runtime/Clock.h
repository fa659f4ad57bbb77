// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/DateText.h"

namespace runtime {

// The local date and time, as the system's clock tells it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() = 0;

  static Clock& Platform();
};

// The current local date and time, from the current clock.
LocalDateTime Now();

}  // namespace runtime
