// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ScopedService.h"
#include "platform/gui/services/Beeper.h"

namespace testing_support {

// Counts the beeps instead of sounding them. Installed for its lifetime.
class RecordingBeeper final : public gui::Beeper {
 public:
  void Beep() override { ++Beeps; }

  int Beeps = 0;

 private:
  ScopedService<gui::Beeper> installed_{this};
};

}  // namespace testing_support
