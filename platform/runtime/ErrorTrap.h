// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>
#include <utility>

#include "platform/runtime/ErrorInfo.h"

namespace runtime {

// Turns the exception being handled into the runtime error it stands for: a RuntimeError keeps
// its own record, std::bad_alloc becomes 7, anything else 51. An empty description becomes the
// runtime's standard one for the number, an empty source trapSource, the routine whose trap
// caught it. Every runtime error is recorded through here. Call it only from inside a catch block.
ErrorInfo CaptureCurrentException(std::u16string_view trapSource);

// A routine's error trap: runs body; when a runtime error (or any exception) escapes it, records
// it as the current error and runs handler. What the handler itself throws goes on up.
template <class Body, class Handler>
void WithErrorTrap(std::u16string_view trapSource, Body&& body, Handler&& handler) {
  bool trapped = false;
  try {
    std::forward<Body>(body)();
  } catch (...) {
    Err() = CaptureCurrentException(trapSource);
    trapped = true;
  }
  // The handler runs outside the catch block so that an error it raises is a new one.
  if (trapped) {
    std::forward<Handler>(handler)();
  }
}

}  // namespace runtime
