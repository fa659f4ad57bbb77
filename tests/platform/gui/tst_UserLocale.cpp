// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include "GermanNumberSigns.h"
#include "platform/gui/services/UserLocale.h"
#include "platform/runtime/NumberText.h"

using namespace Qt::StringLiterals;

namespace {

// decimal, grouping, zero, lowest group, higher groups
QString SignsText(const runtime::NumberSigns& read) {
  // The first QString makes each + join text, and nothing separates the five parts: ".,032" reads
  // as a point, a comma, the digit 0, a lowest group of 3 and higher groups of 2.
  return QString(QChar(read.Decimal)) + QChar(read.Grouping) + QChar(read.Zero) +
         QString::number(read.LowestGroup) + QString::number(read.HigherGroups);
}

#ifndef _WIN32
// Sets the locale variables for its lifetime and puts back what they were.
class ScopedLocaleVariables {
 public:
  // Each name in kNames is saved and cleared before the settings go in, so a variable that a row
  // does not mention is unset instead of keeping the value of the machine running the test.
  explicit ScopedLocaleVariables(const QStringList& settings) {
    for (const char* name : kNames) {
      // qgetenv() returns an empty array both for an unset and for an empty variable, so the
      // second list records which of the two it was.
      saved_ << qgetenv(name);
      isSet_ << qEnvironmentVariableIsSet(name);
      qunsetenv(name);
    }
    for (const QString& setting : settings) {
      // Splits at the first "=": "LANG=ja_JP.UTF-8" sets LANG to ja_JP.UTF-8.
      qputenv(setting.section(u'=', 0, 0).toLatin1().constData(),
              setting.section(u'=', 1).toLatin1());
    }
  }
  ~ScopedLocaleVariables() {
    // The index ties a name to its entries in saved_ and isSet_, which the constructor filled in
    // the order of kNames.
    for (qsizetype i = 0; i < qsizetype(std::size(kNames)); ++i) {
      if (isSet_.at(i)) {
        qputenv(kNames[i], saved_.at(i));
      } else {
        qunsetenv(kNames[i]);
      }
    }
  }
  ScopedLocaleVariables(const ScopedLocaleVariables&) = delete;
  ScopedLocaleVariables& operator=(const ScopedLocaleVariables&) = delete;

 private:
  // Only these names are cleared and restored. A variable that a new row sets has to be added
  // here, or its value leaks into later tests.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG"};
  QList<QByteArray> saved_;
  QList<bool> isSet_;
};
#endif

}  // namespace

// Checks locale reading on two levels. Three functions get their input as arguments and are
// compared with tables of rows. ReadUserNumberSigns() takes no argument: it reads the user's real
// settings and leaves its result in the shared runtime::UserNumberSigns(), so those tests first
// arrange the settings, by main()'s German signs or by a row's own.
class tst_UserLocale : public QObject {
  Q_OBJECT

 private slots:
  void readsTheSignsOfTheUsersLocale();
  void readsDigitsAndGroupsOfEachLocale_data();
  void readsDigitsAndGroupsOfEachLocale();
  void namesTheLocaleOfNumbersAsPosixDoes_data();
  void namesTheLocaleOfNumbersAsPosixDoes();
  void readsWindowsGroupings_data();
  void readsWindowsGroupings();
  void takesSignsAndGroupsFromOneSetting_data();
  void takesSignsAndGroupsFromOneSetting();
};

// The expected comma and point come from the GermanNumberSigns object that main() keeps alive
// during the run.
void tst_UserLocale::readsTheSignsOfTheUsersLocale() {
  gui::ReadUserNumberSigns();
  QCOMPARE(QChar(runtime::UserNumberSigns().Decimal), QChar(u','));
  QCOMPARE(QChar(runtime::UserNumberSigns().Grouping), QChar(u'.'));
}

void tst_UserLocale::readsDigitsAndGroupsOfEachLocale_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("signs");  // decimal, grouping, zero, lowest group, higher groups
  // clang-format off
  QTest::newRow("Japan")       << "ja_JP" << ".,033";
  QTest::newRow("Germany")     << "de_DE" << ",.033";
  // U+202F is the narrow no-break space, escaped because it looks like a plain space in an editor.
  QTest::newRow("France")      << "fr_FR" << u",\u202F033"_s;
  QTest::newRow("Switzerland") << "de_CH" << u".’033"_s;
  // Groups of 3 and then 2 write 1234567 as 12,34,567.
  QTest::newRow("India")       << "hi_IN" << ".,032";
  QTest::newRow("Egypt")       << "ar_EG" << u"٫٬٠33"_s;
  // Egypt and Iran share separators but not digits: the zero is U+0660 there and U+06F0 here, so
  // the third sign tells the rows apart.
  QTest::newRow("Iran")        << "fa_IR" << u"٫٬۰33"_s;
  // clang-format on
}

void tst_UserLocale::readsDigitsAndGroupsOfEachLocale() {
  QFETCH(QString, locale);
  QFETCH(QString, signs);
  QCOMPARE(SignsText(gui::NumberSignsOf(QLocale(locale))), signs);
}

void tst_UserLocale::namesTheLocaleOfNumbersAsPosixDoes_data() {
  QTest::addColumn<QString>("lcAll");
  QTest::addColumn<QString>("lcNumeric");
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("name");
  // clang-format off
  QTest::newRow("LC_ALL first")            << "de_DE.UTF-8" << "en_IN" << "ja_JP.UTF-8" << "de_DE.UTF-8";
  // An empty value counts as not set, so the next variable decides.
  QTest::newRow("then LC_NUMERIC")         << ""            << "en_IN" << "ja_JP.UTF-8" << "en_IN";
  QTest::newRow("then LANG")               << ""            << ""      << "hi_IN"       << "hi_IN";
  QTest::newRow("C when none is set")      << ""            << ""      << ""            << "C";
  // clang-format on
}

// The values are passed as arguments, so this test leaves the environment alone.
void tst_UserLocale::namesTheLocaleOfNumbersAsPosixDoes() {
  QFETCH(QString, lcAll);
  QFETCH(QString, lcNumeric);
  QFETCH(QString, lang);
  QFETCH(QString, name);
  QCOMPARE(gui::NumericLocaleName(lcAll, lcNumeric, lang), name);
}

void tst_UserLocale::readsWindowsGroupings_data() {
  QTest::addColumn<QString>("grouping");
  QTest::addColumn<QString>("sizes");  // lowest and higher, or "none"
  // clang-format off
  QTest::newRow("thousands")           << "3;0"   << "3 3";
  QTest::newRow("India")               << "3;2;0" << "3 2";
  // A lone 3 gives the same pair as "3;0".
  QTest::newRow("one group")           << "3"     << "3 3";
  QTest::newRow("no grouping")         << "0"     << "none";
  QTest::newRow("not read")            << ""      << "none";
  // clang-format on
}

void tst_UserLocale::readsWindowsGroupings() {
  QFETCH(QString, grouping);
  QFETCH(QString, sizes);
  const auto read = gui::GroupSizesOfWindowsGrouping(grouping);
  // An absent result is spelled "none", so that one text column can expect either sizes or their
  // absence.
  QCOMPARE(read ? u"%1 %2"_s.arg(read->first).arg(read->second) : u"none"_s, sizes);
}

void tst_UserLocale::takesSignsAndGroupsFromOneSetting_data() {
  // On Windows the list holds one grouping string, elsewhere NAME=value entries for
  // ScopedLocaleVariables.
  QTest::addColumn<QStringList>("setting");
  QTest::addColumn<QString>("signs");
#ifdef _WIN32
  // The user's number format, grouping as India does.
  QTest::newRow("grouping 3;2;0") << QStringList{u"3;2;0"_s} << ",.032";
#else
  // clang-format off
  QTest::newRow("LC_NUMERIC India, LANG Japan")   << QStringList{u"LC_NUMERIC=en_IN"_s, u"LANG=ja_JP.UTF-8"_s}    << ".,032";
  QTest::newRow("LANG India, LC_NUMERIC the US")  << QStringList{u"LANG=hi_IN"_s, u"LC_NUMERIC=en_US.UTF-8"_s}     << ".,033";
  // LC_MESSAGES must not affect numbers: were en_IN used, the last digit would be 2.
  QTest::newRow("LC_MESSAGES India alone")        << QStringList{u"LANG=ja_JP.UTF-8"_s, u"LC_MESSAGES=en_IN"_s}    << ".,033";
  QTest::newRow("LC_ALL over LC_NUMERIC")         << QStringList{u"LC_ALL=de_DE.UTF-8"_s, u"LC_NUMERIC=en_IN"_s}   << ",.033";
  // clang-format on
#endif
}

void tst_UserLocale::takesSignsAndGroupsFromOneSetting() {
  QFETCH(QStringList, setting);
  QFETCH(QString, signs);
#ifdef _WIN32
  // The German signs of main() stay; the grouping is set the way the settings do, which also
  // keeps Windows' own record of the user's format up to date.
  wchar_t previous[16] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, previous, 16);
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, setting.at(0).toStdWString().c_str());
  gui::ReadUserNumberSigns();
  // The user's real setting is put back before any comparison, because a failing QCOMPARE returns
  // from the function at once.
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, previous);
#else
  // The destructor restores the variables on every way out, a failed comparison included.
  const ScopedLocaleVariables environment(setting);
  gui::ReadUserNumberSigns();
#endif
  // Copies the result and then resets the shared signs, so a failing row leaves nothing behind for
  // the next one.
  const runtime::NumberSigns read = runtime::UserNumberSigns();
  runtime::UserNumberSigns() = {};
  QCOMPARE(SignsText(read), signs);
}

int main(int argc, char** argv) {
  // Constructed before the application object and destroyed after it, so the German signs are in
  // place for the whole run.
  const testing_support::GermanNumberSigns german;
  QCoreApplication app(argc, argv);
  tst_UserLocale test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_UserLocale.moc"
