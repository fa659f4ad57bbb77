// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/ProcessTerminator.h"

#include <cstdio>
#include <cstdlib>

#include "platform/runtime/ServiceSlot.h"

namespace gui {
namespace {

// Ends the process through a replaceable service: the free End calls the current terminator, and
// this one is the platform's.
class ImmediateTerminator final : public ProcessTerminator {
 public:
  [[noreturn]] void End(int exitCode) override {
    // _Exit runs no destructors or atexit handlers and may drop buffered output, so the streams
    // are flushed first.
    std::fflush(nullptr);
    std::_Exit(exitCode);
  }
};

}  // namespace

ProcessTerminator& ProcessTerminator::Platform() {
  static ImmediateTerminator terminator;
  return terminator;
}

void End(int exitCode) { runtime::Current<ProcessTerminator>().End(exitCode); }

}  // namespace gui
