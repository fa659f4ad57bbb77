// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "FixedClock.h"
#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "RecordingTerminator.h"
#include "platform/gui/errors/ShowErrorReport.h"
#include "platform/gui/services/QtTranslation.h"
#include "platform/runtime/ErrorInfo.h"

using namespace Qt::StringLiterals;

using testing_support::FixedClock;
using testing_support::ModalAnswer;
using testing_support::RecordingMessageBox;
using testing_support::RecordingTerminator;

// Checks the report that ShowErrorReport makes of runtime::Err(). A test sets the error or takes
// the one from init(), calls ShowErrorReport, and then looks at the recorded request, at the real
// box through ModalAnswer, or at the exit codes the terminator collected. The clock is made once
// for the whole suite; the error and the terminator are renewed for each test and each row.
class tst_ShowErrorReport : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  // Frees the old terminator before init() makes the next one; an assignment alone would construct
  // the new one while the old was still alive.
  void cleanup() { terminator_.reset(); }
  void showsTheElevenLines();
  void yesEndsTheProgramNoReturns_data();
  void yesEndsTheProgramNoReturns();
  void enterOrEscapeAtTheRealBoxAnswersNo_data();
  void enterOrEscapeAtTheRealBoxAnswersNo();
  void theRealBoxFitsTheScreen();

 private:
  std::unique_ptr<RecordingTerminator> terminator_;
  std::unique_ptr<FixedClock> clock_;
};

void tst_ShowErrorReport::initTestCase() {
  // Without Qt's Japanese texts the real box would not name its button いいえ(&N), which
  // enterOrEscapeAtTheRealBoxAnswersNo expects.
  QVERIFY(gui::LoadJapaneseQtTranslation(*QCoreApplication::instance()));
  // The report prints the time, so it has to stand still. The hour of one digit shows that it is
  // written without a leading zero: 1:55:39.
  clock_ = std::make_unique<FixedClock>(runtime::LocalDateTime{2026, 12, 20, 1, 55, 39});
}

void tst_ShowErrorReport::init() {
  terminator_ = std::make_unique<RecordingTerminator>();
  // Err() is shared state that outlives a test, so it is filled anew before each one.
  runtime::Err() = {13, u"型が一致しません。", u"frmMain.cmdKe_Click", 0};
}

void tst_ShowErrorReport::showsTheElevenLines() {
  // Replaces the error that init() set; the 51 has to turn up in the line for the error number.
  runtime::Err() = {51, u"", u"", 0};
  RecordingMessageBox boxes;
  gui::ShowErrorReport();
  QCOMPARE(boxes.Requests.size(), 1);
  const gui::MessageBoxRequest& box = boxes.Requests[0];
  QCOMPARE(box.Title, u"ｴﾗｰの通知"_s);
  QCOMPARE(box.Flags, 276);
  QCOMPARE(box.Prompt,
           u"予期しないｴﾗｰが発生しました。できるだけ速くｱﾌﾟﾘｹｰｼｮﾝを終了することを推奨します。\r\n"
           u"\r\n"
           u"Veltanoﾗﾝﾀｲﾑから次のようなｴﾗｰの値が返されました。\r\n"
           u"\r\n"
           u"Veltano ｴﾗｰ番号 : 51\r\n"
           u"Veltano ｴﾗｰﾒｯｾｰｼﾞ : \r\n"
           u"ｴﾗｰ発生元 : \r\n"
           u"ﾀﾞｲﾅﾐｯｸ ﾘﾝｸ ﾗｲﾌﾞﾗﾘ ｴﾗｰ ｺｰﾄﾞ : 0\r\n"
           u"発生日付時刻 : 2026/12/20 1:55:39\r\n"
           u"\r\n"
           u"ｱﾌﾟﾘｹｰｼｮﾝを今すぐ終了しますか?"_s);
}

void tst_ShowErrorReport::yesEndsTheProgramNoReturns_data() {
  QTest::addColumn<int>("answer");
  QTest::addColumn<QList<int>>("exitCodes");
  // 6 and 7 are the values MsgBox returns for Yes and No. An empty list of exit codes means that
  // ShowErrorReport came back without ending the program.
  QTest::newRow("Yes ends with 1") << 6 << QList<int>{1};
  QTest::newRow("No returns") << 7 << QList<int>{};
}

void tst_ShowErrorReport::yesEndsTheProgramNoReturns() {
  QFETCH(int, answer);
  QFETCH(QList<int>, exitCodes);
  RecordingMessageBox boxes;
  // Has to be set before the report is shown, since the recorder answers during the call.
  boxes.Answers = {answer};
  gui::ShowErrorReport();
  QCOMPARE(terminator_->ExitCodes, exitCodes);
  QVERIFY(boxes.Requests.value(0).Prompt.contains(u"ｴﾗｰ発生元 : frmMain.cmdKe_Click\r\n"_s));
}

void tst_ShowErrorReport::enterOrEscapeAtTheRealBoxAnswersNo_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Enter") << int(Qt::Key_Return);
  QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// ShowErrorReport does not return the answer, so No is read from its effect: the terminator was
// given no exit code, where Yes would have left a 1.
void tst_ShowErrorReport::enterOrEscapeAtTheRealBoxAnswersNo() {
  QFETCH(int, key);
  QString defaultButton;
  QString title;
  const ModalAnswer answer([&](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    QVERIFY(box != nullptr);
    title = box->windowTitle();
    defaultButton = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
    QTest::keyClick(box, Qt::Key(key));
  });
  gui::ShowErrorReport();
  QCOMPARE(answer.Failure(), QString());
  QCOMPARE(title, u"ｴﾗｰの通知"_s);
  QCOMPARE(defaultButton, u"いいえ(&N)"_s);
  QVERIFY(terminator_->ExitCodes.isEmpty());
}

void tst_ShowErrorReport::theRealBoxFitsTheScreen() {
  // Memory ran out while the calculator read a number: the report's longest lines.
  runtime::Err() = {7, u"メモリが不足しています。", u"frmMain.cmdKe_Click", 0};
  QRect box;
  QRect screen;
  QRect text;
  int textNeeds = 0;
  bool scrollable = false;
  QList<QRect> buttons;
  const ModalAnswer answer([&](QWidget& modal) {
    // qt_msgbox_label is the object name Qt gives to the label that holds a message box's text.
    const auto* label = modal.findChild<QLabel*>(u"qt_msgbox_label"_s);
    box = modal.frameGeometry();
    screen = modal.screen()->availableGeometry();
    // Mapped to the coordinates of the box, so that text and buttons can be tested against one
    // rectangle that starts at 0,0.
    text = QRect(label->mapTo(&modal, QPoint()), label->size());
    // What the text needs of the label's height, wrapped as it is (or not at all).
    textNeeds = label->wordWrap() ? label->heightForWidth(label->width())
                                  : label->fontMetrics()
                                        .boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                      0, label->text())
                                        .height();
    // Where the screen is too low for all of it, the text scrolls: as far as it is long.
    if (const auto* area = modal.findChild<QScrollArea*>()) {
      // A visible bar is not enough, it has to reach the last line: a label 400 high in a viewport
      // of 300 needs a maximum of exactly 100.
      scrollable =
          area->verticalScrollBar()->isVisible() &&
          area->verticalScrollBar()->maximum() == label->height() - area->viewport()->height();
      // Inside a scroll area the label may be taller than the box, so the visible area is what has
      // to lie within it.
      text = QRect(area->mapTo(&modal, QPoint()), area->size());
    }
    for (const QPushButton* button : modal.findChildren<QPushButton*>()) {
      buttons << QRect(button->mapTo(&modal, QPoint()), button->size());
    }
    QTest::keyClick(&modal, Qt::Key_Escape);
  });
  gui::ShowErrorReport();
  QCOMPARE(answer.Failure(), QString());
  // Printed ahead of the checks, so the measurements are in the log when one of them fails.
  qInfo("work area %dx%d, the box %dx%d at %d,%d, its text %d high and needing %d%s",
        screen.width(), screen.height(), box.width(), box.height(), box.x(), box.y(), text.height(),
        textNeeds, scrollable ? ", scrolling" : "");
  QVERIFY2(screen.contains(box), "the box stands partly outside the screen");
  QVERIFY2(textNeeds <= text.height() || scrollable, "the text is cut off");
  QVERIFY2(QRect(QPoint(), box.size()).contains(text), "the text lies outside the box");
  // Without this count the loop below would pass on a box in which no button was found.
  QCOMPARE(buttons.size(), 2);
  for (const QRect& button : buttons) {
    QVERIFY2(QRect(QPoint(), box.size()).contains(button), "a button lies outside the box");
  }
}

QTEST_MAIN(tst_ShowErrorReport)
#include "tst_ShowErrorReport.moc"
