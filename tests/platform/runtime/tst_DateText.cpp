// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QString>
#include <QTest>

#include "FixedClock.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DateText.h"

using runtime::LocalDateTime;

// Checks the text of a general date and which clock Now() reads. The declaration lets the table
// rows carry a LocalDateTime through QFETCH. The clock tests put a FixedClock in a scope of its
// own, because its lifetime decides what Now() returns.
Q_DECLARE_METATYPE(LocalDateTime)

class tst_DateText : public QObject {
  Q_OBJECT

 private slots:
  void formatsTheGeneralDate_data();
  void formatsTheGeneralDate();
  void nowReadsTheCurrentClock();
  void anInnerClockGivesBackTheOuterOne();
};

void tst_DateText::formatsTheGeneralDate_data() {
  QTest::addColumn<LocalDateTime>("moment");
  QTest::addColumn<QString>("expected");
  // clang-format off
  QTest::newRow("single-digit hour") << LocalDateTime{2026, 12, 20, 1, 55, 39} << "2026/12/20 1:55:39";
  // Every part but the hour is padded to two digits: day 9 becomes "09", yet hour 1 in the row
  // above stays "1".
  QTest::newRow("padded month, day, minute, second") << LocalDateTime{2003, 1, 9, 23, 5, 7} << "2003/01/09 23:05:07";
  // The clock has 24 hours, so midnight is "0:00:00", not 12.
  QTest::newRow("midnight") << LocalDateTime{2000, 2, 29, 0, 0, 0} << "2000/02/29 0:00:00";
  // clang-format on
}

void tst_DateText::formatsTheGeneralDate() {
  QFETCH(LocalDateTime, moment);
  QFETCH(QString, expected);
  QCOMPARE(QString::fromStdU16String(runtime::GeneralDateText(moment)), expected);
}

void tst_DateText::nowReadsTheCurrentClock() {
  {
    const testing_support::FixedClock fixed(LocalDateTime{2026, 12, 20, 1, 55, 39});
    QCOMPARE(runtime::Now().Minute, 55);
  }
  QVERIFY(runtime::Now().Year >= 2026);
}

void tst_DateText::anInnerClockGivesBackTheOuterOne() {
  const testing_support::FixedClock outer(LocalDateTime{2003, 1, 29, 9, 0, 0});
  {
    const testing_support::FixedClock inner(LocalDateTime{2026, 12, 20, 1, 55, 39});
    QCOMPARE(runtime::Now().Year, 2026);
  }
  // The year 2003 shows that the end of the inner clock puts back the outer one and not the
  // system's time.
  QCOMPARE(runtime::Now().Year, 2003);
}

QTEST_GUILESS_MAIN(tst_DateText)
#include "tst_DateText.moc"
