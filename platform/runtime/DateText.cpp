// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/runtime/DateText.h"

#include "platform/runtime/NumberText.h"

namespace runtime {
namespace {

// Builds date text by joining number texts, with a zero put before one-character parts, so 5
// becomes "05" and 12 stays.
std::u16string TwoDigits(int value) {
  std::u16string text = IntegerToText(value);
  if (text.size() < 2) {
    text.insert(text.begin(), u'0');
  }
  return text;
}

}  // namespace

// Fields are not range-checked, and the year is written without padding.
std::u16string GeneralDateText(const LocalDateTime& moment) {
  return IntegerToText(moment.Year) + u'/' + TwoDigits(moment.Month) + u'/' +
         TwoDigits(moment.Day) + u' ' + IntegerToText(moment.Hour) + u':' +
         TwoDigits(moment.Minute) + u':' + TwoDigits(moment.Second);
}

}  // namespace runtime
