#include "platform/gui/services/UserLocale.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>

#include "platform/runtime/NumberText.h"

namespace gui {
namespace {

// How many digits a group of the locale's written numbers holds, from a long number as the
// locale writes it: "1,234,567,890" gives 3 and 3, India's "1,23,45,67,890" 3 and 2.
void ReadGroupSizes(const QLocale& locale, const QString& grouping, runtime::NumberSigns& signs) {
  const QStringList groups = locale.toString(1234567890LL).split(grouping);
  if (groups.size() < 3) {
    return;
  }
  const auto digits = [](const QString& group) {
    return std::count_if(group.cbegin(), group.cend(), [](QChar c) { return c.isDigit(); });
  };
  const auto lowest = digits(groups.at(groups.size() - 1));
  const auto higher = digits(groups.at(groups.size() - 2));
  if (lowest >= 1 && lowest <= 9 && higher >= 1 && higher <= 9) {
    signs.LowestGroup = static_cast<std::uint8_t>(lowest);
    signs.HigherGroups = static_cast<std::uint8_t>(higher);
  }
}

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

void ReadUserNumberSigns() { runtime::UserNumberSigns() = NumberSignsOf(QLocale::system()); }

}  // namespace gui
