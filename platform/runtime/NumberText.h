// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// How the user writes numbers: decimal and grouping signs, digits and the size of the groups.
// The program reads them once at start-up from the platform and hands them to every
// conversion; the conversions never look them up themselves.
struct NumberSigns {
  char16_t Decimal = u'.';
  char16_t Grouping = u',';
  // The user's digit zero; the nine characters after it are the other digits (U+0660 and on
  // where Arabic-Indic digits are the locale's). ASCII and full-width digits are read too.
  char16_t Zero = u'0';
  // Digits in the group next to the decimal sign, and in each group further up: 3 and 3
  // (1,000,000), or 3 and 2 where the locale groups as India does (10,00,000).
  std::uint8_t LowestGroup = 3;
  std::uint8_t HigherGroups = 3;
};

// The signs read at start-up; before that, "." and "," with groups of three.
NumberSigns& UserNumberSigns();

struct ParsedDouble {
  double Value = 0.0;
  // 0 when the text is a number, otherwise the runtime error it raises: 13 for text that is no
  // number, 6 for a number beyond the range of a double.
  std::int32_t Error = 0;
};

// Text to double. The accepted grammar is written out in README.md ("Numbers"); the result is
// correctly rounded. A magnitude below the smallest subnormal gives a zero of the text's sign.
ParsedDouble TextToDouble(std::u16string_view text, const NumberSigns& signs);

// Double to text: at most 15 significant digits, no trailing zeros, the given decimal sign,
// never "-0". Magnitudes from 1E+15 up and below 0.0001 are written as 1.5E+20 / 1.5E-05.
std::u16string DoubleToText(double value, const NumberSigns& signs);

std::u16string IntegerToText(std::int64_t value);

}  // namespace runtime
