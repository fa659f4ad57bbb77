// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QString>
#include <QTest>

#include "calc/DivideWithRemainder.h"

using namespace Qt::StringLiterals;

namespace {

// The first sign is the decimal sign and the second the grouping sign: under kJapanese "7.5" is
// seven and a half and "1,000" is a thousand, while kGerman swaps the two.
const runtime::NumberSigns kJapanese{u'.', u','};
const runtime::NumberSigns kGerman{u',', u'.'};

// The signs are handed over with the texts, so a row means the same whatever locale the test runs
// in; only a test about the signs needs to pass others.
calc::DivisionOutcome Divide(const QString& dividend, const QString& divisor,
                             const runtime::NumberSigns& signs = kJapanese) {
  return calc::DivideWithRemainder(dividend.toStdU16String(), divisor.toStdU16String(), signs);
}

}  // namespace

class tst_DivideWithRemainder : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs a slot named with _data first and then calls the slot of the same name once for
  // each row, so the two names must stay a pair.
  void findsQuotientAndRemainder_data();
  void findsQuotientAndRemainder();
  void stopsWithAnError_data();
  void stopsWithAnError();
  void rendersTheLocaleDecimalSign();
  void keepsTheQuotientAndRemainder();
};

void tst_DivideWithRemainder::findsQuotientAndRemainder_data() {
  QTest::addColumn<QString>("dividend");
  QTest::addColumn<QString>("divisor");
  QTest::addColumn<QString>("expected");
  // clang-format off
  QTest::newRow("7/2") << "7" << "2" << "3...1";
  QTest::newRow("exact multiple 6/2") << "6" << "2" << "3...0";
  // 3 times 2 is 6, and 7.5 - 6 leaves 1.5: only the quotient has to be whole.
  QTest::newRow("fractional dividend 7.5/2") << "7.5" << "2" << "3...1.5";
  // In doubles 1.1 - 1 is 0.10000000000000009; rounded to 15 digits it reads 0.1.
  QTest::newRow("remainder shown with 15 digits 1.1/1") << "1.1" << "1" << "1...0.1";
  // The double 0.1 lies slightly above a tenth, so an exact division would stop at 9. The product
  // 10 * 0.1 rounds to exactly 1, however, so 10 still fits.
  QTest::newRow("product rounds to the dividend 1/0.1") << "1" << "0.1" << "10...0";
  // The opposite case: 3 * 0.1 rounds to 0.30000000000000004, which is above 0.3, so the quotient
  // stays 2. The remainder, 0.09999999999999998, is shown as 0.1.
  QTest::newRow("product rounds above 0.3/0.1") << "0.3" << "0.1" << "2...0.1";
  QTest::newRow("zero dividend 0/5") << "0" << "5" << "0...0";
  // The sign of a negative zero must not reach the text of the quotient or the remainder.
  QTest::newRow("negative zero dividend -0/5") << "-0" << "5" << "0...0";
  QTest::newRow("dividend below divisor 2/7") << "2" << "7" << "0...2";
  // The upper edge of the range: one more, 32767, is already an error in stopsWithAnError_data().
  QTest::newRow("largest quotient 32766/1") << "32766" << "1" << "32766...0";
  QTest::newRow("full-width input") << u"７"_s << u"２"_s << "3...1";
  // U+3000 is the full-width space, which has to be skipped like the ordinary one.
  QTest::newRow("blanks around") << " 7 " << u"\u30002"_s << "3...1";
  QTest::newRow("grouped dividend") << "1,000" << "300" << "3...100";
  QTest::newRow("fractional divisor 0.5/0.25") << "0.5" << "0.25" << "2...0";
  // clang-format on
}

void tst_DivideWithRemainder::findsQuotientAndRemainder() {
  QFETCH(QString, dividend);
  QFETCH(QString, divisor);
  QFETCH(QString, expected);
  const calc::DivisionOutcome outcome = Divide(dividend, divisor);
  // The conditional asks for Error() only when there is one, since the message may be built even
  // when the check passes.
  QVERIFY2(outcome.Succeeded(),
           qPrintable(QString::number(outcome.Succeeded() ? 0 : outcome.Error().Number)));
  QCOMPARE(QString::fromStdU16String(outcome.Result().Text), expected);
}

void tst_DivideWithRemainder::stopsWithAnError_data() {
  QTest::addColumn<QString>("dividend");
  QTest::addColumn<QString>("divisor");
  QTest::addColumn<int>("error");
  // clang-format off
  QTest::newRow("zero divisor counts to the limit") << "5" << "0" << 6;
  // Multiples of -2 only move further below 5, so no quotient is the last that fits, and the
  // outcome is the same as for a zero divisor.
  QTest::newRow("negative divisor") << "5" << "-2" << 6;
  QTest::newRow("quotient 32767") << "32767" << "1" << 6;
  QTest::newRow("negative dividend") << "-7" << "3" << 6;
  QTest::newRow("negative dividend, zero divisor") << "-7" << "0" << 6;
  // Plain arithmetic would give 1 with nothing left over, but a negative dividend is an error here
  // even then.
  QTest::newRow("negative dividend and divisor at the edge") << "-1e308" << "-1e308" << 6;
  // One times 1e308 fits, but trying the next quotient needs 2e308, beyond the largest double of
  // about 1.8e308, so this fails although the quotient would be 1.
  QTest::newRow("product leaves the double range") << "1.7e308" << "1e308" << 6;
  QTest::newRow("empty dividend") << "" << "2" << 13;
  QTest::newRow("empty divisor") << "7" << "" << 13;
  QTest::newRow("letters as dividend") << "abc" << "2" << 13;
  QTest::newRow("letters as divisor") << "7" << "abc" << 13;
  QTest::newRow("blank only") << " " << "2" << 13;
  QTest::newRow("dividend too large") << "1e400" << "2" << 6;
  QTest::newRow("divisor too large") << "7" << "1e400" << 6;
  // Both operands are bad here and in the next row. The dividend's error is the one reported, 13
  // here and 6 there, which fixes the order of conversion.
  QTest::newRow("dividend converted first") << "abc" << "1e400" << 13;
  QTest::newRow("dividend overflow before divisor letters") << "1e400" << "abc" << 6;
  // clang-format on
}

void tst_DivideWithRemainder::stopsWithAnError() {
  QFETCH(QString, dividend);
  QFETCH(QString, divisor);
  QFETCH(int, error);
  const calc::DivisionOutcome outcome = Divide(dividend, divisor);
  QVERIFY(!outcome.Succeeded());
  QCOMPARE(outcome.Error().Number, error);
  QVERIFY(!outcome.Error().Description.empty());
  QCOMPARE(QString::fromStdU16String(outcome.Error().Source), u"DivideWithRemainder"_s);
}

void tst_DivideWithRemainder::rendersTheLocaleDecimalSign() {
  // With kJapanese the comma would be a grouping sign; here it must be read as the decimal sign
  // and also come back as one in the remainder.
  const calc::DivisionOutcome outcome = Divide("7,5", "2", kGerman);
  QVERIFY(outcome.Succeeded());
  QCOMPARE(QString::fromStdU16String(outcome.Result().Text), u"3...1,5"_s);
}

// Checks the numbers behind the text: a quotient of 9 with a remainder just under 0.1, as an exact
// remainder function gives for 1 and 0.1, must not pass.
void tst_DivideWithRemainder::keepsTheQuotientAndRemainder() {
  const calc::DivisionOutcome outcome = Divide("1", "0.1");
  QVERIFY(outcome.Succeeded());
  QCOMPARE(outcome.Result().Quotient, 10);
  // Exactly zero: the remainder subtracts the product rounded to a double.
  QCOMPARE(outcome.Result().Remainder, 0.0);
}

QTEST_GUILESS_MAIN(tst_DivideWithRemainder)
#include "tst_DivideWithRemainder.moc"
