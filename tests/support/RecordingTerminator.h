// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

#include "ScopedService.h"
#include "platform/gui/services/ProcessTerminator.h"

namespace testing_support {

// Records calls to End instead of ending the process. Installed for its lifetime.
class RecordingTerminator final : public gui::ProcessTerminator {
 public:
  void End(int exitCode) override { ExitCodes.append(exitCode); }

  QList<int> ExitCodes;

 private:
  ScopedService<gui::ProcessTerminator> installed_{this};
};

}  // namespace testing_support
