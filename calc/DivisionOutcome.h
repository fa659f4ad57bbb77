// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/runtime/ErrorInfo.h"

namespace calc {

struct DivisionResult {
  std::int16_t Quotient = 0;
  double Remainder = 0.0;
  std::u16string Text;  // "3...1"
};

// What the remainder search found: the result, or the runtime error that stopped it.
class DivisionOutcome {
 public:
  static DivisionOutcome Success(DivisionResult result);
  static DivisionOutcome Failure(runtime::ErrorInfo error);

  bool Succeeded() const noexcept { return std::holds_alternative<DivisionResult>(value_); }
  // Valid only when Succeeded().
  const DivisionResult& Result() const { return std::get<DivisionResult>(value_); }
  // Valid only when !Succeeded().
  const runtime::ErrorInfo& Error() const { return std::get<runtime::ErrorInfo>(value_); }

 private:
  explicit DivisionOutcome(std::variant<DivisionResult, runtime::ErrorInfo> value);

  std::variant<DivisionResult, runtime::ErrorInfo> value_;
};

}  // namespace calc
