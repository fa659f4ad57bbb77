// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "platform/runtime/ErrorInfo.h"

namespace runtime {

// A numbered runtime error in flight. It never leaves the routine whose error trap catches it,
// and never crosses the GUI event loop. Raised without a description, it gets the runtime's
// standard one when a trap records it.
class RuntimeError : public std::exception {
 public:
  explicit RuntimeError(ErrorInfo info);
  RuntimeError(std::int32_t number, std::u16string source, std::int32_t systemErrorCode = 0);

  const ErrorInfo& Info() const noexcept { return info_; }
  const char* what() const noexcept override;

 private:
  ErrorInfo info_;
};

}  // namespace runtime
