// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <utility>

#include "platform/runtime/ErrorInfo.h"

namespace gui {

// The runtime's own answer to an error that no routine trapped: its error box ("実行時エラー"
// with number and description, critical icon, OK), then the end of the process with code 1.
void ReportUntrappedError(const runtime::ErrorInfo& error);

// The current exception as a runtime error (for use inside a catch block).
runtime::ErrorInfo CaptureUntrapped() noexcept;

// Runs an event handler or a routine without a trap of its own; whatever escapes it is
// reported as an untrapped error, so nothing is ever thrown into Qt's event loop.
template <class Routine>
void RunUntrapped(Routine&& routine) noexcept {
  try {
    std::forward<Routine>(routine)();
  } catch (...) {
    ReportUntrappedError(CaptureUntrapped());
  }
}

}  // namespace gui
