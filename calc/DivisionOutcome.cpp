// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "calc/DivisionOutcome.h"

#include <utility>

namespace calc {

// Taken by value, so the strings a factory moves in are moved on into value_, not copied.
DivisionOutcome::DivisionOutcome(std::variant<DivisionResult, runtime::ErrorInfo> value)
    : value_(std::move(value)) {}

// The argument's type alone selects the variant's alternative, which Succeeded() later tests.
DivisionOutcome DivisionOutcome::Success(DivisionResult result) {
  return DivisionOutcome(std::move(result));
}

DivisionOutcome DivisionOutcome::Failure(runtime::ErrorInfo error) {
  return DivisionOutcome(std::move(error));
}

}  // namespace calc
