// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "platform/runtime/NumberText.h"

class QLocale;

namespace gui {

// How numbers are written in a locale, as the conversions take it.
runtime::NumberSigns NumberSignsOf(const QLocale& locale);

// The locale a POSIX system writes the user's numbers in, from the values of LC_ALL,
// LC_NUMERIC and LANG: the first that is set and not empty, "C" when none is. LC_MESSAGES,
// which Qt 6.4's system locale takes its group sizes from, plays no part.
QString NumericLocaleName(const QString& lcAll, const QString& lcNumeric, const QString& lang);

// The sizes of the lowest and of the higher groups in Windows' grouping setting
// (LOCALE_SGROUPING): "3;0" gives 3 and 3, India's "3;2;0" 3 and 2. Nothing for a setting that
// groups nothing ("0") or that is no such setting.
std::optional<std::pair<int, int>> GroupSizesOfWindowsGrouping(const QString& grouping);

// Reads how the user writes numbers from the platform into the runtime's record: the decimal
// and grouping signs, the locale's digits and the size of its groups, all from the same
// setting: on Linux the locale NumericLocaleName gives, on Windows the user's number format.
// Called once at start-up.
void ReadUserNumberSigns();

}  // namespace gui
