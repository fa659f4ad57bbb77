// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gui {

// Ends the process. The platform's own does it at once: no further events, windows just
// vanish. Tests install one that records the exit code and returns.
class ProcessTerminator {
 public:
  virtual ~ProcessTerminator() = default;
  virtual void End(int exitCode) = 0;

  static ProcessTerminator& Platform();
};

// Ends the process through the current terminator.
void End(int exitCode);

}  // namespace gui
