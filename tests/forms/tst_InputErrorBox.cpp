/*
 * Checks which error box InputErrorBoxFor picks for two typed texts and an error number. Empty
 * text is looked at before the number, the divisor first; then 13 and 6 have boxes of their own,
 * and the other numbers in the table, 7 and 51, share the fifth box, which the report follows. The
 * number is passed in directly, so no division runs here.
 */
#include <QTest>

#include "forms/InputErrorBox.h"

class tst_InputErrorBox : public QObject {
  Q_OBJECT

 private slots:
  void picksTheFirstBoxThatHolds_data();
  void picksTheFirstBoxThatHolds();
};

void tst_InputErrorBox::picksTheFirstBoxThatHolds_data() {
  QTest::addColumn<QString>("dividend");
  QTest::addColumn<QString>("divisor");
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("report");
  // Both texts are empty, and 7 alone would give ｴﾗｰ5; the empty divisor still decides.
  QTest::newRow("empty divisor wins over everything")
      << ""
      << "" << 7 << u"ｴﾗｰ1"_qs << u"割る数を入力してください。"_qs << false;
  QTest::newRow("empty dividend wins over the number")
      << ""
      << "3" << 13 << u"ｴﾗｰ2"_qs << u"割られる数を入力してください。"_qs << false;
  QTest::newRow("type mismatch") << "abc"
                                 << "2" << 13 << u"ｴﾗｰ3"_qs << u"数値を入力してください。"_qs
                                 << false;
  QTest::newRow("overflow") << "5"
                            << "0" << 6 << u"ｴﾗｰ4"_qs << u"計算できません。"_qs << false;
  QTest::newRow("out of memory is unexpected")
      << "5"
      << "2" << 7 << u"ｴﾗｰ5"_qs << u"予期しないｴﾗｰが発生しました。[OK]でｴﾗｰの内容を表示します。"_qs
      << true;
  QTest::newRow("internal error is unexpected")
      << "5"
      << "2" << 51 << u"ｴﾗｰ5"_qs << u"予期しないｴﾗｰが発生しました。[OK]でｴﾗｰの内容を表示します。"_qs
      << true;
}

void tst_InputErrorBox::picksTheFirstBoxThatHolds() {
  QFETCH(QString, dividend);
  QFETCH(QString, divisor);
  QFETCH(int, error);
  QFETCH(QString, title);
  QFETCH(QString, message);
  QFETCH(bool, report);
  const InputErrorBox box = InputErrorBoxFor(dividend, divisor, error);
  QCOMPARE(box.Title, title);
  QCOMPARE(box.Message, message);
  QCOMPARE(box.FollowedByReport, report);
}

QTEST_GUILESS_MAIN(tst_InputErrorBox)
#include "tst_InputErrorBox.moc"
