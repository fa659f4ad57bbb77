// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace os {

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;

  // Starts exactly the program file named, with no arguments, in a normal activated window,
  // and does not wait for it. No shell and no command-line parsing take part: spaces and shell
  // characters in the name are part of the file name. Returns 0, or the system's error code.
  virtual std::int32_t Start(std::u16string_view programFile) = 0;

  static ProgramLauncher& Platform();
};

}  // namespace os
