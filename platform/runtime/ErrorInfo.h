// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

// Error numbers the program gives a meaning to. The calculator window answers 6 and 13 with
// its own boxes; anything else reaches the unexpected-error report.
namespace ErrorNumber {
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t OutOfMemory = 7;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t Internal = 51;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t ResourceNotFound = 326;
}  // namespace ErrorNumber

struct ErrorInfo {
  std::int32_t Number = 0;
  std::u16string Description;
  std::u16string Source;
  // The last error code a system call left behind (errno, GetLastError), 0 when none.
  std::int32_t SystemErrorCode = 0;

  friend bool operator==(const ErrorInfo&, const ErrorInfo&) = default;
};

// The runtime's standard Japanese description of an error number.
std::u16string ErrorDescription(std::int32_t number);

// The most recent runtime error, as the last error trap recorded it.
ErrorInfo& Err();

}  // namespace runtime
