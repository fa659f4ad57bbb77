// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/runtime/RuntimeError.h"

#include <utility>

namespace runtime {

// Holds the record that a trap copies out through Info() when it catches the error.
RuntimeError::RuntimeError(ErrorInfo info) : info_(std::move(info)) {}

// The description stays empty here, so CaptureCurrentException fills it in.
RuntimeError::RuntimeError(std::int32_t number, std::u16string source, std::int32_t systemErrorCode)
    : info_{number, {}, std::move(source), systemErrorCode} {}

const char* RuntimeError::what() const noexcept { return "runtime error"; }

}  // namespace runtime
