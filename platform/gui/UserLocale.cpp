#include "platform/gui/UserLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

void LoadJapaneseQtTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), u"qtbase"_qs, u"_"_qs,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace gui
