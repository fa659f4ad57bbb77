// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "calc/DivisionOutcome.h"
#include "platform/runtime/NumberText.h"

namespace calc {

// Finds quotient and remainder without dividing: counts i up from 0 until divisor * i exceeds
// the dividend. The counter is a signed 16-bit integer, so 32766 is the largest quotient.
// Reads and writes nothing but its arguments and result.
DivisionOutcome DivideWithRemainder(std::u16string_view dividendText,
                                    std::u16string_view divisorText,
                                    const runtime::NumberSigns& signs);

}  // namespace calc
