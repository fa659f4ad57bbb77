// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace runtime {

// A local date and time as a clock reads it.
struct LocalDateTime {
  int Year = 1970;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
};

// The general date format: "2026/12/20 1:55:39" (hours not padded, the rest padded to two).
std::u16string GeneralDateText(const LocalDateTime& moment);

}  // namespace runtime
