// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ScopedService.h"
#include "platform/runtime/Clock.h"

namespace testing_support {

// A clock that always reads the same moment. Installed for its lifetime.
class FixedClock final : public runtime::Clock {
 public:
  explicit FixedClock(runtime::LocalDateTime moment) : moment_(moment) {}
  runtime::LocalDateTime Now() override { return moment_; }

 private:
  runtime::LocalDateTime moment_;
  ScopedService<runtime::Clock> installed_{this};
};

}  // namespace testing_support
