// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/UserLocale.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "platform/runtime/NumberText.h"

using namespace Qt::StringLiterals;

namespace gui {
namespace {

void SetGroupSizes(int lowest, int higher, runtime::NumberSigns& signs) {
  if (lowest >= 1 && lowest <= 9 && higher >= 1 && higher <= 9) {
    signs.LowestGroup = static_cast<std::uint8_t>(lowest);
    signs.HigherGroups = static_cast<std::uint8_t>(higher);
  }
}

// How many digits a group of the locale's written numbers holds, from a long number as the
// locale writes it: "1,234,567,890" gives 3 and 3, India's "1,23,45,67,890" 3 and 2.
void ReadGroupSizes(const QLocale& locale, const QString& grouping, runtime::NumberSigns& signs) {
  const QStringList groups = locale.toString(1234567890LL).split(grouping);
  if (groups.size() < 3) {
    return;
  }
  const auto digits = [](const QString& group) {
    return static_cast<int>(
        std::count_if(group.cbegin(), group.cend(), [](QChar c) { return c.isDigit(); }));
  };
  SetGroupSizes(digits(groups.at(groups.size() - 1)), digits(groups.at(groups.size() - 2)), signs);
}

#ifdef _WIN32
// The grouping of the user's number format, as the user may have changed it in the settings;
// Qt 6.4's system locale takes its group sizes from the language's defaults instead.
QString UsersWindowsGrouping() {
  wchar_t grouping[16] = {};
  const int length =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SGROUPING, grouping, std::size(grouping));
  return length > 0 ? QString::fromWCharArray(grouping) : QString();
}
#endif

}  // namespace

runtime::NumberSigns NumberSignsOf(const QLocale& locale) {
  runtime::NumberSigns signs;
  // Each is a single character in the locales Qt knows; keep the defaults where one is not.
  const QString decimal = locale.decimalPoint();
  const QString grouping = locale.groupSeparator();
  const QString zero = locale.zeroDigit();
  if (decimal.size() == 1) {
    signs.Decimal = decimal.front().unicode();
  }
  if (grouping.size() == 1) {
    signs.Grouping = grouping.front().unicode();
    ReadGroupSizes(locale, grouping, signs);
  }
  if (zero.size() == 1) {
    signs.Zero = zero.front().unicode();
  }
  return signs;
}

QString NumericLocaleName(const QString& lcAll, const QString& lcNumeric, const QString& lang) {
  for (const QString* name : {&lcAll, &lcNumeric, &lang}) {
    if (!name->isEmpty()) {
      return *name;
    }
  }
  return u"C"_s;
}

std::optional<std::pair<int, int>> GroupSizesOfWindowsGrouping(const QString& grouping) {
  const QStringList sizes = grouping.split(u';');
  bool lowestRead = false;
  const int lowest = sizes.value(0).toInt(&lowestRead);
  if (!lowestRead || lowest < 1 || lowest > 9) {
    return std::nullopt;
  }
  // "3;2;0" repeats the 2; a higher size of 0 (or none) repeats the lowest.
  bool higherRead = false;
  const int higher = sizes.value(1).toInt(&higherRead);
  if (!higherRead || higher == 0) {
    return std::pair(lowest, lowest);
  }
  if (higher < 0 || higher > 9) {
    return std::nullopt;
  }
  return std::pair(lowest, higher);
}

void ReadUserNumberSigns() {
#ifdef _WIN32
  runtime::NumberSigns signs = NumberSignsOf(QLocale::system());
  if (const auto sizes = GroupSizesOfWindowsGrouping(UsersWindowsGrouping())) {
    SetGroupSizes(sizes->first, sizes->second, signs);
  }
  runtime::UserNumberSigns() = signs;
#else
  // Qt 6.4's system locale takes the signs from LC_NUMERIC but writes its numbers, and so
  // groups them, by LC_MESSAGES: one locale, named as POSIX does, gives all of them.
  runtime::UserNumberSigns() = NumberSignsOf(
      QLocale(NumericLocaleName(qEnvironmentVariable("LC_ALL"), qEnvironmentVariable("LC_NUMERIC"),
                                qEnvironmentVariable("LANG"))));
#endif
}

}  // namespace gui
