// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/runtime/ErrorTrap.h"

#include <exception>
#include <new>
#include <string>

#include "platform/runtime/RuntimeError.h"

namespace runtime {

// Rethrows the exception in flight to sort it by type: the two named handlers must stand before
// the catch-all, which would otherwise take everything.
ErrorInfo CaptureCurrentException(std::u16string_view trapSource) {
  ErrorInfo info;
  try {
    throw;
  } catch (const RuntimeError& error) {
    info = error.Info();
  } catch (const std::bad_alloc&) {
    info.Number = ErrorNumber::OutOfMemory;
  } catch (...) {
    info.Number = ErrorNumber::Internal;
  }
  // The number must be settled by now, since it picks the text.
  if (info.Description.empty()) {
    info.Description = ErrorDescription(info.Number);
  }
  if (info.Source.empty()) {
    info.Source = std::u16string(trapSource);
  }
  return info;
}

}  // namespace runtime
