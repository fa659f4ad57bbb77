#include "platform/gui/services/UserLocale.h"

#include <QLocale>
#include <QString>

#include "platform/runtime/NumberText.h"

namespace gui {

void ReadUserNumberSigns() {
  const QLocale locale = QLocale::system();
  runtime::NumberSigns& signs = runtime::UserNumberSigns();
  // Both are a single character in every locale Qt knows; keep the defaults if one is not.
  const QString decimal = locale.decimalPoint();
  const QString grouping = locale.groupSeparator();
  if (decimal.size() == 1) {
    signs.Decimal = decimal.front().unicode();
  }
  if (grouping.size() == 1) {
    signs.Grouping = grouping.front().unicode();
  }
}

}  // namespace gui
