// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "calc/DivideWithRemainder.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime/ErrorTrap.h"
#include "platform/runtime/RuntimeError.h"

namespace calc {
namespace {

constexpr char16_t kSource[] = u"DivideWithRemainder";

[[noreturn]] void RaiseOverflow() {
  throw runtime::RuntimeError(runtime::ErrorNumber::Overflow, kSource);
}

double Convert(std::u16string_view text, const runtime::NumberSigns& signs) {
  const runtime::ParsedDouble parsed = runtime::TextToDouble(text, signs);
  if (parsed.Error != 0) {
    throw runtime::RuntimeError(parsed.Error, kSource);
  }
  return parsed.Value;
}

// Forms a product at double precision; a result beyond the double range is an overflow.
double Product(double a, double b) {
  const double product = a * b;
  if (!std::isfinite(product)) {
    RaiseOverflow();
  }
  return product;
}

DivisionResult Search(std::u16string_view dividendText, std::u16string_view divisorText,
                      const runtime::NumberSigns& signs) {
  // The texts cannot change while the search runs, so each is converted once, the dividend
  // first: when both are bad, the dividend's error is the one reported.
  const double dividend = Convert(dividendText, signs);
  const double divisor = Convert(divisorText, signs);

  // Counting up from zero never reaches a dividend below zero. -0 is not below zero.
  if (dividend < 0.0) {
    RaiseOverflow();
  }

  std::int16_t i = 0;
  while (!(Product(divisor, i) > dividend)) {
    if (i == std::numeric_limits<std::int16_t>::max()) {
      RaiseOverflow();
    }
    ++i;
  }

  const auto quotient = static_cast<std::int16_t>(i - 1);
  // The rounded product, not a fused multiply-subtract: 1 and 0.1 leave 0, not -5.55E-17.
  const double remainder = dividend - Product(divisor, quotient);
  return {quotient, remainder,
          runtime::IntegerToText(quotient) + u"..." + runtime::DoubleToText(remainder, signs)};
}

}  // namespace

DivisionOutcome DivideWithRemainder(std::u16string_view dividendText,
                                    std::u16string_view divisorText,
                                    const runtime::NumberSigns& signs) {
  try {
    return DivisionOutcome::Success(Search(dividendText, divisorText, signs));
  } catch (...) {
    return DivisionOutcome::Failure(runtime::CaptureCurrentException(kSource));
  }
}

}  // namespace calc
