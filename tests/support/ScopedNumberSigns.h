// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/NumberText.h"

namespace testing_support {

// Gives the program the user's number signs a test names, as start-up would have read them,
// for its own lifetime; then puts back the signs it found.
class ScopedNumberSigns {
 public:
  explicit ScopedNumberSigns(const runtime::NumberSigns& signs)
      : previous_(runtime::UserNumberSigns()) {
    runtime::UserNumberSigns() = signs;
  }
  ~ScopedNumberSigns() { runtime::UserNumberSigns() = previous_; }
  ScopedNumberSigns(const ScopedNumberSigns&) = delete;
  ScopedNumberSigns& operator=(const ScopedNumberSigns&) = delete;

 private:
  runtime::NumberSigns previous_;
};

}  // namespace testing_support
