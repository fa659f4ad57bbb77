#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include "GermanNumberSigns.h"
#include "platform/gui/services/UserLocale.h"
#include "platform/runtime/NumberText.h"

using namespace Qt::StringLiterals;

class tst_UserLocale : public QObject {
  Q_OBJECT

 private slots:
  void readsTheSignsOfTheUsersLocale();
  void readsDigitsAndGroupsOfEachLocale_data();
  void readsDigitsAndGroupsOfEachLocale();
};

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
  QTest::newRow("France")      << "fr_FR" << u",\u202F033"_s;
  QTest::newRow("Switzerland") << "de_CH" << u".’033"_s;
  QTest::newRow("India")       << "hi_IN" << ".,032";
  QTest::newRow("Egypt")       << "ar_EG" << u"٫٬٠33"_s;
  QTest::newRow("Iran")        << "fa_IR" << u"٫٬۰33"_s;
  // clang-format on
}

void tst_UserLocale::readsDigitsAndGroupsOfEachLocale() {
  QFETCH(QString, locale);
  QFETCH(QString, signs);
  const runtime::NumberSigns read = gui::NumberSignsOf(QLocale(locale));
  const QString seen = QString(QChar(read.Decimal)) + QChar(read.Grouping) + QChar(read.Zero) +
                       QString::number(read.LowestGroup) + QString::number(read.HigherGroups);
  QCOMPARE(seen, signs);
}

int main(int argc, char** argv) {
  const testing_support::GermanNumberSigns german;
  QCoreApplication app(argc, argv);
  tst_UserLocale test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_UserLocale.moc"
