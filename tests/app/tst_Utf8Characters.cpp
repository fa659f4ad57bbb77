// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT

// Characters in UTF-8 for Qt where the user chose no locale for them: which variable is set,
// and, in this process (started by CTest with no locale, LC_ALL=C, LANG=POSIX or a UTF-8 one),
// that Qt then starts in UTF-8 without a word while numbers stay those of the locale asked for.
#include <langinfo.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <clocale>
#include <cstring>

#include "app/Utf8Characters.h"
#include "platform/gui/services/UserLocale.h"

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG", "LC_NUMERIC", "LC_MESSAGES"};

// The locale variables as the test was started with them, and what Qt said while the
// application object was made.
QMap<QString, QString> started;
QStringList said;

void Keep(QtMsgType, const QMessageLogContext&, const QString& message) { said << message; }

}  // namespace

class tst_Utf8Characters : public QObject {
  Q_OBJECT

 private slots:
  void choosesTheSetting_data();
  void choosesTheSetting();
  void qtStartsInUtf8WithoutAWord();
};

void tst_Utf8Characters::choosesTheSetting_data() {
  QTest::addColumn<QByteArray>("lcAll");
  QTest::addColumn<QByteArray>("lcCtype");
  QTest::addColumn<QByteArray>("lang");
  QTest::addColumn<QString>("set");  // NAME=VALUE, or nothing
  // clang-format off
  QTest::newRow("none set")                  << QByteArray()       << QByteArray()       << QByteArray()              << u"LC_CTYPE=C.UTF-8"_s;
  QTest::newRow("all empty")                 << QByteArray("")     << QByteArray("")     << QByteArray("")            << u"LC_CTYPE=C.UTF-8"_s;
  QTest::newRow("LANG=C")                    << QByteArray()       << QByteArray()       << QByteArray("C")           << u"LC_CTYPE=C.UTF-8"_s;
  QTest::newRow("LANG=POSIX")                << QByteArray()       << QByteArray()       << QByteArray("POSIX")       << u"LC_CTYPE=C.UTF-8"_s;
  QTest::newRow("LC_ALL=C over LANG")        << QByteArray("C")    << QByteArray()       << QByteArray("ja_JP.UTF-8") << u"LC_ALL=C.UTF-8"_s;
  QTest::newRow("LC_CTYPE=C over LANG")      << QByteArray()       << QByteArray("C")    << QByteArray("de_DE.UTF-8") << u"LC_CTYPE=C.UTF-8"_s;
  QTest::newRow("LC_CTYPE in UTF-8, LANG=C") << QByteArray()       << QByteArray("ja_JP.UTF-8") << QByteArray("C")   << QString();
  QTest::newRow("LANG in UTF-8")             << QByteArray()       << QByteArray()       << QByteArray("ja_JP.UTF-8") << QString();
  QTest::newRow("C.UTF-8 itself")            << QByteArray("C.UTF-8") << QByteArray()    << QByteArray()              << QString();
  // Another encoding the user chose is Qt's to answer.
  QTest::newRow("a Latin-1 locale")          << QByteArray()       << QByteArray()       << QByteArray("de_DE")       << QString();
  QTest::newRow("an empty LC_ALL is unset")  << QByteArray("")     << QByteArray()       << QByteArray("ja_JP.UTF-8") << QString();
  // clang-format on
}

void tst_Utf8Characters::choosesTheSetting() {
  QFETCH(QByteArray, lcAll);
  QFETCH(QByteArray, lcCtype);
  QFETCH(QByteArray, lang);
  QFETCH(QString, set);
  const auto chars = [](const QByteArray& value) {
    return value.isNull() ? nullptr : value.constData();
  };
  const std::optional<EnvironmentSetting> setting =
      Utf8CharactersSetting(chars(lcAll), chars(lcCtype), chars(lang));
  QCOMPARE(setting
               ? u"%1=%2"_s.arg(QLatin1StringView(setting->Name), QLatin1StringView(setting->Value))
               : QString(),
           set);
}

void tst_Utf8Characters::qtStartsInUtf8WithoutAWord() {
  qInfo() << "started with" << started;
  for (const QString& message : said) {
    QVERIFY2(!message.startsWith(u"Detected locale"_s), qPrintable(message));
  }
  QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
  // Only the one variable Utf8CharactersSetting names may have changed.
  for (const char* name : kVariables) {
    const QString now = qEnvironmentVariable(name);
    if (now != started.value(QLatin1StringView(name))) {
      QCOMPARE(now, u"C.UTF-8"_s);
      QVERIFY2(qstrcmp(name, "LC_ALL") == 0 || qstrcmp(name, "LC_CTYPE") == 0, name);
    }
  }
  // Each start is C's or C.UTF-8's numbers: those of C, in C's library and Veltano's digits.
  QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray("."));
  QCOMPARE(QByteArray(std::localeconv()->thousands_sep), QByteArray(""));
  QCOMPARE(QLocale(gui::NumericLocaleName(qEnvironmentVariable("LC_ALL"),
                                          qEnvironmentVariable("LC_NUMERIC"),
                                          qEnvironmentVariable("LANG"))),
           QLocale::c());
}

int main(int argc, char** argv) {
  for (const char* name : kVariables) {
    if (qEnvironmentVariableIsSet(name)) {
      started.insert(QLatin1StringView(name), qEnvironmentVariable(name));
    }
  }
  // What the program's main does, then the application object, as the program makes it.
  UseUtf8Characters();
  const QtMessageHandler previous = qInstallMessageHandler(Keep);
  QCoreApplication app(argc, argv);
  qInstallMessageHandler(previous);
  tst_Utf8Characters test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_Utf8Characters.moc"
