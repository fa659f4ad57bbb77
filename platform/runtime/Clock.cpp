// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/runtime/Clock.h"

#include <ctime>

#include "platform/runtime/ServiceSlot.h"

namespace runtime {
namespace {

// Reads the system time and breaks it into local calendar fields, while the free Now function asks
// whichever clock Current supplies.
class SystemClock final : public Clock {
 public:
  LocalDateTime Now() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // The tm structure counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
  }
};

}  // namespace

Clock& Clock::Platform() {
  static SystemClock clock;
  return clock;
}

LocalDateTime Now() { return Current<Clock>().Now(); }

}  // namespace runtime
