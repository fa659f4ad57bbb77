// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace gui {

// Finds Qt's qtbase catalogue for Japanese and installs it, leaving the application unchanged on
// failure.
bool LoadJapaneseQtTranslation(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), u"qtbase"_s, u"_"_s,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  // Installing does not transfer ownership; the translator stays alive as a child of the
  // application, as lookups need it.
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace gui
