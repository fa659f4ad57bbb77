// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "ScopedService.h"
#include "platform/os/ProgramLauncher.h"

namespace testing_support {

// Records what it was asked to start and answers with Error. Installed for its lifetime.
class FakeLauncher final : public os::ProgramLauncher {
 public:
  std::int32_t Start(std::u16string_view programFile) override {
    Started << QString::fromStdU16String(std::u16string(programFile));
    return Error;
  }

  QStringList Started;
  std::int32_t Error = 0;

 private:
  ScopedService<os::ProgramLauncher> installed_{this};
};

}  // namespace testing_support
