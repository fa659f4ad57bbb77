// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QString>
#include <QTest>
#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/NumberText.h"

using namespace Qt::StringLiterals;

using runtime::NumberSigns;

namespace {

// Checks the conversion between numbers and text under the signs a user has set. Most tests are
// tables: a _data function fills rows, and the function of the same name without the suffix runs
// once for each. Parsing returns a value with an error number, where 0 is success, 13 is text that
// is no number and 6 is a number too large for a double. SignsOf turns the locale name in a row
// into signs, so the results do not depend on the settings of the machine.
const NumberSigns kJapanese{u'.', u','};
// The decimal sign comes first, then the grouping sign: the reverse of the Japanese pair.
const NumberSigns kGerman{u',', u'.'};

// The signs of the locales the tables name.
NumberSigns SignsOf(const QString& locale) {
  if (locale == u"de"_s) {
    return kGerman;
  }
  if (locale == u"fr"_s) {
    // French groups with the narrow no-break space and Swedish below with the wider U+00A0. The
    // tables check that a user may type another kind of space for either.
    return {u',', u'\u202F'};
  }
  if (locale == u"sv"_s) {
    return {u',', u'\u00A0'};
  }
  if (locale == u"ar"_s) {  // Egypt: Arabic-Indic digits, ٫ and ٬
    // The third value is the digit zero, from which the other nine follow in code order: U+0660 +
    // 9 is U+0669, the Arabic 9. Then come the size of the lowest group and that of the groups
    // above it.
    return {u'\u066B', u'\u066C', u'\u0660', 3, 3};
  }
  if (locale == u"hi"_s) {  // India: groups of two above the lowest three
    // With sizes 3 and 2, 1234567 is written 12,34,567.
    return {u'.', u',', u'0', 3, 2};
  }
  if (locale == u"ch"_s) {  // Switzerland: ’ between thousands
    return {u'.', u'\u2019', u'0', 3, 3};
  }
  if (locale == u"one sign for both"_s) {
    // A user may set the same sign for both; it is then the decimal sign only.
    return {u'.', u'.'};
  }
  // The "ja" rows end here, as does a name not listed above, so a new locale needs its own branch
  // before this line.
  return kJapanese;
}

std::u16string U16(const QString& text) { return text.toStdU16String(); }
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

class tst_NumberText : public QObject {
  Q_OBJECT

 private slots:
  void parsesJapaneseInput_data();
  void parsesJapaneseInput();
  void parsesWithTheUsersSigns_data();
  void parsesWithTheUsersSigns();
  void rejects_data();
  void rejects();
  void survivesHostileText_data();
  void survivesHostileText();
  void formats_data();
  void formats();
  void formatsIntegers();
};

void tst_NumberText::parsesJapaneseInput_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("expected");
  QTest::newRow("plain") << "7" << 7.0;
  QTest::newRow("fraction") << "7.5" << 7.5;
  QTest::newRow("blanks around") << "  7 " << 7.0;
  QTest::newRow("tab around") << "\t7\t" << 7.0;
  QTest::newRow("ideographic blanks and full-width digits") << u"\u3000７\u3000"_s << 7.0;
  QTest::newRow("minus") << "-7" << -7.0;
  QTest::newRow("plus") << "+7" << 7.0;
  QTest::newRow("full-width minus") << u"－７"_s << -7.0;
  QTest::newRow("full-width plus") << u"＋７"_s << 7.0;
  QTest::newRow("minus sign U+2212") << u"\u22127"_s << -7.0;
  QTest::newRow("full-width decimal") << u"１２３．５"_s << 123.5;
  QTest::newRow("grouped thousands") << "1,000" << 1000.0;
  QTest::newRow("grouped millions with fraction") << "1,234,567.25" << 1234567.25;
  QTest::newRow("full-width grouping") << u"１，０００"_s << 1000.0;
  // One side of the decimal sign may be empty, as here and in the next row, but not both: "."
  // alone is among the rejected texts.
  QTest::newRow("leading decimal") << ".5" << 0.5;
  QTest::newRow("trailing decimal") << "5." << 5.0;
  QTest::newRow("exponent") << "1.5e3" << 1500.0;
  QTest::newRow("negative exponent upper case") << "1E-2" << 0.01;
  QTest::newRow("full-width exponent") << u"１ｅ２"_s << 100.0;
  QTest::newRow("leading zeros") << "007" << 7.0;
  // Expected as -0.0, since the sign of a zero is kept; the runner checks it separately.
  QTest::newRow("negative zero") << "-0" << -0.0;
  QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
  // This is 2^53 + 1, midway between the doubles 2^53 and 2^53 + 2. The tie goes to the one with
  // the even significand, 2^53.
  QTest::newRow("rounds half to even") << "9007199254740993" << 9007199254740992.0;
  QTest::newRow("smallest subnormal") << "5e-324" << 5e-324;
  // A number too small for a double is no error: it becomes zero, and the next row keeps its
  // minus.
  QTest::newRow("underflow gives zero") << "1e-400" << 0.0;
  QTest::newRow("negative underflow gives negative zero") << "-1e-400" << -0.0;
  // The exponent has twenty digits and would overflow a 64-bit integer, yet zero times any power
  // of ten is zero, so this must not report error 6.
  QTest::newRow("huge exponent of zero") << "0e99999999999999999999" << 0.0;
  QTest::newRow("tiny mantissa huge exponent") << "0.0001e4" << 1.0;
  // 1E-401 times 1E+5 is still far below the smallest subnormal: zero, not an overflow.
  QTest::newRow("400 zeros after the point, then e5") << "0." + QString(400, u'0') + "1e5" << 0.0;
}

void tst_NumberText::parsesJapaneseInput() {
  QFETCH(QString, text);
  QFETCH(double, expected);
  const runtime::ParsedDouble parsed = runtime::TextToDouble(U16(text), kJapanese);
  QCOMPARE(parsed.Error, 0);
  QCOMPARE(parsed.Value, expected);
  // -0.0 equals 0.0 in a comparison, so only the sign bit tells the two apart.
  QCOMPARE(std::signbit(parsed.Value), std::signbit(expected));
}

void tst_NumberText::parsesWithTheUsersSigns_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("expected");
  QTest::addColumn<int>("error");
  // clang-format off
  QTest::newRow("German: decimal comma")                  << "de" << "1,5"                     << 1.5       << 0;
  QTest::newRow("German: full-width decimal comma")       << "de" << u"１，５"_s              << 1.5       << 0;
  QTest::newRow("German: grouping dot")                   << "de" << "1.000,5"                 << 1000.5    << 0;
  // The same text is 1000 under the Japanese signs. Here the comma is the decimal sign, so the
  // result is 1 and no error warns of it.
  QTest::newRow("German: a comma reads as decimal")       << "de" << "1,000"                   << 1.0       << 0;
  // The dot groups, and the group after it has one digit instead of three. Reading it as 1.5 would
  // be a guess, so it is error 13.
  QTest::newRow("German: a dot before a short group")     << "de" << "1.5"                     << 0.0       << 13;
  QTest::newRow("German: two decimal commas")             << "de" << "1,5,0"                   << 0.0       << 13;
  QTest::newRow("French: its own narrow no-break space")  << "fr" << u"1\u202F234\u202F567"_s << 1234567.0 << 0;
  // Where the grouping sign is itself a kind of space, the plain space from the keyboard groups
  // too.
  QTest::newRow("French: a plain space")                  << "fr" << "1 234,5"                 << 1234.5    << 0;
  QTest::newRow("French: a no-break space")               << "fr" << u"1\u00A0234"_s          << 1234.0    << 0;
  QTest::newRow("French: a space before full-width digits") << "fr" << u"1 ２３４"_s          << 1234.0    << 0;
  // The outer blanks are trimmed, while the inner one is a grouping sign and must pass the group
  // check.
  QTest::newRow("French: blanks around a grouped number") << "fr" << " 1 234 "                 << 1234.0    << 0;
  QTest::newRow("French: a space before a short group")   << "fr" << "12 34"                   << 0.0       << 13;
  QTest::newRow("French: a space before a long group")    << "fr" << "1 2345"                  << 0.0       << 13;
  // The space opens a group that holds no digit before the decimal comma.
  QTest::newRow("French: a space before the decimals")    << "fr" << "1 ,5"                    << 0.0       << 13;
  QTest::newRow("Swedish: a plain space")                 << "sv" << "10 000"                  << 10000.0   << 0;
  QTest::newRow("Swedish: a narrow no-break space")       << "sv" << u"10\u202F000"_s         << 10000.0   << 0;
  // Spaces group only where the locale's own sign is a space. With a comma as the sign, "1 234" is
  // two numbers and not 1234.
  QTest::newRow("Japanese: a space groups nothing")       << "ja" << "1 234"                   << 0.0       << 13;
  QTest::newRow("Japanese: nor a no-break space")         << "ja" << u"1\u00A0234"_s          << 0.0       << 13;
  QTest::newRow("Japanese: nor an apostrophe")            << "ja" << "1'000"                   << 0.0       << 13;
  QTest::newRow("Arabic: its own digits")                 << "ar" << u"٧"_s                   << 7.0       << 0;
  QTest::newRow("Arabic: its last digit")                 << "ar" << u"٩"_s                   << 9.0       << 0;
  QTest::newRow("Arabic: its decimal sign")               << "ar" << u"٧٫٥"_s                 << 7.5       << 0;
  QTest::newRow("Arabic: its grouping sign")              << "ar" << u"١٬٠٠٠٬٠٠٠"_s           << 1000000.0 << 0;
  // One number may mix three sets of digits: ASCII 1, full-width 0, Arabic 0 and ASCII 0 give
  // 1000.
  QTest::newRow("Arabic: ASCII and full-width digits too") << "ar" << u"1٬０٠0"_s             << 1000.0    << 0;
  QTest::newRow("Arabic: a point is no decimal sign")     << "ar" << u"٧.٥"_s                 << 0.0       << 13;
  QTest::newRow("India: one lakh")                        << "hi" << "1,00,000"                << 100000.0  << 0;
  QTest::newRow("India: twelve lakh and more")            << "hi" << "12,34,567.5"             << 1234567.5 << 0;
  QTest::newRow("India: a thousand")                      << "hi" << "1,234"                   << 1234.0    << 0;
  // Only the lowest group has three digits; those above it hold at most two, so the "100" in front
  // is too long.
  QTest::newRow("India: groups of three above")           << "hi" << "100,000"                 << 0.0       << 13;
  QTest::newRow("India: a short lowest group")            << "hi" << "1,00,00"                 << 0.0       << 13;
  // The ASCII apostrophe stands in for U+2019, which few keyboards offer. The group sizes still
  // apply, as the misplaced one below shows.
  QTest::newRow("Switzerland: the typed apostrophe")      << "ch" << "1'000"                   << 1000.0    << 0;
  QTest::newRow("Switzerland: its own ’")                 << "ch" << u"1’000’000.25"_s        << 1000000.25 << 0;
  QTest::newRow("Switzerland: an apostrophe misplaced")   << "ch" << "10'00"                   << 0.0       << 13;
  QTest::newRow("one sign for both: it is the decimal")   << "one sign for both" << "1.5"      << 1.5       << 0;
  // The dot is the decimal sign alone, so the second one makes the text invalid instead of giving
  // a million.
  QTest::newRow("one sign for both: it groups nothing")   << "one sign for both" << "1.000.000" << 0.0      << 13;
  // clang-format on
}

void tst_NumberText::parsesWithTheUsersSigns() {
  QFETCH(QString, locale);
  QFETCH(QString, text);
  QFETCH(double, expected);
  QFETCH(int, error);
  const runtime::ParsedDouble parsed = runtime::TextToDouble(U16(text), SignsOf(locale));
  QCOMPARE(parsed.Error, error);
  // A failed row has 0.0 in its value column only to fill it; what Value holds after an error is
  // not tested.
  if (error == 0) {
    QCOMPARE(parsed.Value, expected);
  }
}

void tst_NumberText::rejects_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("error");
  QTest::newRow("empty") << "" << 13;
  QTest::newRow("one blank") << " " << 13;
  QTest::newRow("ideographic blank") << u"\u3000"_s << 13;
  QTest::newRow("letters") << "abc" << 13;
  // Common C and C++ number parsers accept "inf", "nan" and "0x10". Input here must be decimal
  // digits, so these rows guard against handing the text to such a parser unchecked.
  QTest::newRow("inf") << "inf" << 13;
  QTest::newRow("infinity") << "Infinity" << 13;
  QTest::newRow("nan") << "nan" << 13;
  QTest::newRow("hex 0x") << "0x10" << 13;
  QTest::newRow("hex &H") << "&H10" << 13;
  QTest::newRow("two decimal signs") << "1.2.3" << 13;
  QTest::newRow("trailing garbage") << "12abc" << 13;
  QTest::newRow("blank inside") << "1 2" << 13;
  QTest::newRow("blank after sign") << "- 5" << 13;
  QTest::newRow("two signs") << "+-5" << 13;
  QTest::newRow("sign only") << "-" << 13;
  QTest::newRow("decimal only") << "." << 13;
  QTest::newRow("exponent without digits") << "1e" << 13;
  QTest::newRow("exponent sign without digits") << "1e+" << 13;
  QTest::newRow("exponent without mantissa") << "e5" << 13;
  QTest::newRow("group of two") << "1,00" << 13;
  QTest::newRow("group of four") << "1,0000" << 13;
  // The first group may be shorter than three digits but not longer once a grouping sign follows;
  // "1000000" without signs would be fine.
  QTest::newRow("first group of four") << "1000,000" << 13;
  QTest::newRow("leading grouping") << ",100" << 13;
  QTest::newRow("doubled grouping") << "1,,000" << 13;
  // Grouping ends at the decimal sign, even where the digits after it come in threes.
  QTest::newRow("grouping in fraction") << "0.100,000" << 13;
  QTest::newRow("overflow") << "1e309" << 6;
  QTest::newRow("negative overflow") << "-1e309" << 6;
  // Past the midpoint between the largest double, about 1.7976931348623157e308, and 2^1024, so
  // rounding leaves the range.
  QTest::newRow("just above the largest double") << "1.7976931348623159e308" << 6;
  // This is 1e400 written out: the overflow comes from the count of digits, with no exponent in
  // the text.
  QTest::newRow("overflow from digits") << "1" + QString(400, '0') << 6;
}

void tst_NumberText::rejects() {
  QFETCH(QString, text);
  QFETCH(int, error);
  QCOMPARE(runtime::TextToDouble(U16(text), kJapanese).Error, error);
}

void tst_NumberText::survivesHostileText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("error");
  QTest::addColumn<double>("expected");
  // 1 << 20 is 1,048,576 characters, which serve as a mantissa and, further down, as an exponent.
  const QString megabyte(1 << 20, '9');
  // clang-format off
  QTest::newRow("1 MB of digits") << megabyte << 6 << 0.0;
  QTest::newRow("1 MB of full-width digits") << QString(1 << 20, QChar(0xFF19)) << 6 << 0.0;
  // The only digit that counts is in decimal place 1,048,577, so the value underflows to zero
  // without an error.
  QTest::newRow("1 MB of zeros after the point") << "0." + QString(1 << 20, '0') + "1" << 0 << 0.0;
  // After 999,999 zeros the 1 is in place 1,000,000, so the mantissa is 1.5E-1000000 and the
  // exponent brings it back to 1.5. Judging either part alone would give zero or an overflow.
  QTest::newRow("zeros balanced by the exponent") << "0." + QString(999999, '0') + "15e1000000" << 0 << 1.5;
  // The exponent fits no integer type, so it has to be capped while it is read. Its sign then
  // decides between error 6 and, in the next row, zero.
  QTest::newRow("1 MB exponent") << "1e" + megabyte << 6 << 0.0;
  QTest::newRow("1 MB negative exponent") << "1e-" + megabyte << 0 << 0.0;
  QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) << 13 << 0.0;
  QTest::newRow("lone low surrogate after digit") << "1" + QString(QChar(0xDC00)) << 13 << 0.0;
  // The length 2 keeps the NUL in the string; without it fromUtf16 would stop there and the row
  // would test a plain "1".
  QTest::newRow("NUL after digit") << QString::fromUtf16(u"1\0", 2) << 13 << 0.0;
  QTest::newRow("NUL alone") << QString(QChar(0)) << 13 << 0.0;
  QTest::newRow("10,000 minus signs") << QString(10000, '-') + "1" << 13 << 0.0;
  // The groups are well formed, so the fault is size and not syntax: the number is 10^900000,
  // hence 6 and not 13.
  QTest::newRow("300,000 groups") << "1" + QString(",000").repeated(300000) << 6 << 0.0;
  QTest::newRow("emoji") << u"\U0001F600"_s << 13 << 0.0;
  // clang-format on
}

void tst_NumberText::survivesHostileText() {
  QFETCH(QString, text);
  QFETCH(int, error);
  QFETCH(double, expected);
  const runtime::ParsedDouble parsed = runtime::TextToDouble(U16(text), kJapanese);
  QCOMPARE(parsed.Error, error);
  if (error == 0) {
    QCOMPARE(parsed.Value, expected);
  }
}

void tst_NumberText::formats_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<bool>("decimalComma");
  QTest::addColumn<QString>("expected");
  // clang-format off
  QTest::newRow("zero") << 0.0 << false << "0";
  // The text drops the sign of a zero, although parsing "-0" keeps it.
  QTest::newRow("negative zero") << -0.0 << false << "0";
  QTest::newRow("integer") << 100.0 << false << "100";
  QTest::newRow("fraction") << 1.5 << false << "1.5";
  QTest::newRow("decimal comma") << 1.5 << true << "1,5";
  QTest::newRow("negative") << -2.25 << false << "-2.25";
  // Text has at most fifteen significant digits. This value rounds to 0.100000000000000, and the
  // trailing zeros go.
  QTest::newRow("0.1 plus an ulp") << 0.10000000000000009 << false << "0.1";
  QTest::newRow("0.1 minus two ulps") << 0.09999999999999998 << false << "0.1";
  QTest::newRow("one third") << 1.0 / 3.0 << false << "0.333333333333333";
  QTest::newRow("two thirds") << 2.0 / 3.0 << false << "0.666666666666667";
  QTest::newRow("fifteen digits") << 123456789012345.0 << false << "123456789012345";
  QTest::newRow("fifteen digits with fraction") << 99999999999999.9 << false << "99999999999999.9";
  // Fixed notation ends at fifteen digits before the decimal sign; 1e15 needs sixteen.
  QTest::newRow("1E+15") << 1e15 << false << "1E+15";
  QTest::newRow("sixteen digits round") << 1234567890123456.0 << false << "1.23456789012346E+15";
  // Below 1e15 as it stands, but fifteen digits round it up to 1e15. The choice of notation must
  // therefore follow the rounding.
  QTest::newRow("rounds up into the exponent form") << 999999999999999.9 << false << "1E+15";
  QTest::newRow("large with decimal comma") << 2.5e300 << true << "2,5E+300";
  QTest::newRow("0.0001") << 0.0001 << false << "0.0001";
  QTest::newRow("0.00012") << 0.00012 << false << "0.00012";
  // Fixed notation goes down to 0.0001; below that comes an exponent of at least two digits.
  QTest::newRow("1E-05") << 0.00001 << false << "1E-05";
  QTest::newRow("negative small") << -1.5e-10 << false << "-1.5E-10";
  // The literal 5e-324 stands for the nearest double, 2^-1074, and the text shows that value to
  // fifteen digits, not the shortest text that would read back.
  QTest::newRow("smallest subnormal") << 5e-324 << false << "4.94065645841247E-324";
  QTest::newRow("largest double") << std::numeric_limits<double>::max() << false << "1.79769313486232E+308";
  QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << u"∞"_s;
  // clang-format on
}

void tst_NumberText::formats() {
  QFETCH(double, value);
  QFETCH(bool, decimalComma);
  QFETCH(QString, expected);
  QCOMPARE(Q(runtime::DoubleToText(value, decimalComma ? kGerman : kJapanese)), expected);
}

void tst_NumberText::formatsIntegers() {
  QCOMPARE(Q(runtime::IntegerToText(0)), u"0"_s);
  QCOMPARE(Q(runtime::IntegerToText(32766)), u"32766"_s);
  QCOMPARE(Q(runtime::IntegerToText(-1)), u"-1"_s);
  // The magnitude of this value, 9223372036854775808, does not fit in std::int64_t, so negating it
  // before printing would overflow.
  QCOMPARE(Q(runtime::IntegerToText(std::numeric_limits<std::int64_t>::min())),
           u"-9223372036854775808"_s);
}

QTEST_GUILESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
