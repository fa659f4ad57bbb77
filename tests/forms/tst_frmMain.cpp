#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "Recorders.h"
#include "forms/SharedRoutines.h"
#include "forms/frmMain.h"
#include "platform/runtime/ErrorInfo.h"
#include "platform/runtime/NumberText.h"

using testing_support::RecordingMessageBox;
using testing_support::RecordingTerminator;

class tst_frmMain : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void hasTheLayoutOfItsControlTable_data();
  void hasTheLayoutOfItsControlTable();
  void isAFixedWindowWithoutMaximize();
  void opensWithFocusInTheDividendAndTabsInOrder();
  void namesItsBoxesForScreenReaders();
  void enterInEitherBoxCalculates_data();
  void enterInEitherBoxCalculates();
  void inputMethodCommitDoesNotCalculate();
  void spaceOnTheFocusedButtonCalculates();
  void answersBadInputWithItsNumberedBox_data();
  void answersBadInputWithItsNumberedBox();
  void keepsThePreviousResultAfterAFailure();
  void escapeDoesNothing();
  void versionButtonPassesTheHistory();
  void altAPressesTheVersionButton();
  void closingEndsTheProcessWithZero();

 private:
  QLineEdit* Box(const char* name) const { return form_->findChild<QLineEdit*>(name); }
  QLabel* Result() const { return form_->findChild<QLabel*>("lblA"); }
  QPushButton* Button(const char* name) const { return form_->findChild<QPushButton*>(name); }
  void Calculate(const QString& dividend, const QString& divisor);

  frmMain* form_ = nullptr;
  std::unique_ptr<RecordingMessageBox> boxes_;
  std::unique_ptr<RecordingTerminator> terminator_;
  int reports_ = 0;
  QStringList versionInfoCalls_;
};

void tst_frmMain::initTestCase() { runtime::UserNumberSigns() = {u'.', u','}; }

void tst_frmMain::init() {
  boxes_ = std::make_unique<RecordingMessageBox>();
  terminator_ = std::make_unique<RecordingTerminator>();
  reports_ = 0;
  versionInfoCalls_.clear();
  InstallSharedRoutines(
      {[this] { ++reports_; },
       [this](const QString& createDate, const QString& updateDate, const QString& summary,
              const QPixmap& picture, const QString& description) {
         versionInfoCalls_ << createDate << updateDate << summary
                           << (picture.isNull() ? u"no picture"_qs : u"picture"_qs) << description;
       }});
  form_ = new frmMain();
  form_->show();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_));
}

void tst_frmMain::cleanup() {
  delete form_;
  form_ = nullptr;
  InstallSharedRoutines({});
  boxes_.reset();
  terminator_.reset();
}

void tst_frmMain::Calculate(const QString& dividend, const QString& divisor) {
  Box("txtWa")->setText(dividend);
  Box("txtWr")->setText(divisor);
  QTest::mouseClick(Button("cmdKe"), Qt::LeftButton);
}

void tst_frmMain::hasTheLayoutOfItsControlTable_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  QTest::newRow("txtWa") << "txtWa" << QRect(8, 8, 73, 18) << "";
  QTest::newRow("Label1") << "Label1" << QRect(88, 8, 17, 17) << u"÷"_qs;
  QTest::newRow("txtWr") << "txtWr" << QRect(104, 8, 73, 18) << "";
  QTest::newRow("lblA") << "lblA" << QRect(208, 8, 225, 17) << "";
  QTest::newRow("cmdKe") << "cmdKe" << QRect(184, 8, 17, 17) << "=";
  QTest::newRow("cmdAbout") << "cmdAbout" << QRect(328, 32, 105, 21) << u"ﾊﾞｰｼﾞｮﾝ情報(&A)..."_qs;
}

void tst_frmMain::hasTheLayoutOfItsControlTable() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  auto* control = form_->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->geometry(), geometry);
  QCOMPARE(control->property("text").toString(), text);
  QCOMPARE(control->font().family(), form_->font().family());
}

void tst_frmMain::isAFixedWindowWithoutMaximize() {
  QCOMPARE(form_->windowTitle(), u"Veltano"_qs);
  QCOMPARE(form_->size(), QSize(439, 55));
  QCOMPARE(form_->minimumSize(), form_->maximumSize());
  const Qt::WindowFlags flags = form_->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!form_->windowIcon().isNull());
  QCOMPARE(form_->font().pointSizeF(), 9.0);
  QCOMPARE(form_->font().families().value(0), u"ＭＳ Ｐゴシック"_qs);
}

void tst_frmMain::opensWithFocusInTheDividendAndTabsInOrder() {
  QCOMPARE(QApplication::focusWidget(), Box("txtWa"));
  const QList<QWidget*> expected = {Box("txtWr"), Button("cmdKe"), Button("cmdAbout"),
                                    Box("txtWa")};
  for (QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
  }
}

void tst_frmMain::namesItsBoxesForScreenReaders() {
  QCOMPARE(Box("txtWa")->accessibleName(), u"割られる数"_qs);
  QCOMPARE(Box("txtWr")->accessibleName(), u"割る数"_qs);
  // The result is read from the label's own text.
  QVERIFY(Result()->accessibleName().isEmpty());
}

void tst_frmMain::enterInEitherBoxCalculates_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("key");
  QTest::newRow("Return in txtWa") << "txtWa" << int(Qt::Key_Return);
  QTest::newRow("Return in txtWr") << "txtWr" << int(Qt::Key_Return);
  QTest::newRow("keypad Enter in txtWa") << "txtWa" << int(Qt::Key_Enter);
  QTest::newRow("keypad Enter in txtWr") << "txtWr" << int(Qt::Key_Enter);
}

void tst_frmMain::enterInEitherBoxCalculates() {
  QFETCH(QString, box);
  QFETCH(int, key);
  QTest::keyClicks(Box("txtWa"), u"7"_qs);
  QTest::keyClicks(Box("txtWr"), u"2"_qs);
  QTest::keyClick(Box(qPrintable(box)), Qt::Key(key));
  QCOMPARE(Result()->text(), u"3...1"_qs);
  QVERIFY(boxes_->Requests.isEmpty());
  QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
}

void tst_frmMain::inputMethodCommitDoesNotCalculate() {
  Box("txtWr")->setText(u"2"_qs);
  // Enter while composing confirms the conversion: the input method commits the text.
  QInputMethodEvent composing(u"なな"_qs, {});
  QApplication::sendEvent(Box("txtWa"), &composing);
  QInputMethodEvent commit;
  commit.setCommitString(u"７"_qs);
  QApplication::sendEvent(Box("txtWa"), &commit);
  QCOMPARE(Box("txtWa")->text(), u"７"_qs);
  QCOMPARE(Result()->text(), QString());
  QTest::keyClick(Box("txtWa"), Qt::Key_Return);
  QCOMPARE(Result()->text(), u"3...1"_qs);
}

void tst_frmMain::spaceOnTheFocusedButtonCalculates() {
  Box("txtWa")->setText(u"6"_qs);
  Box("txtWr")->setText(u"2"_qs);
  Button("cmdKe")->setFocus();
  QTest::keyClick(Button("cmdKe"), Qt::Key_Space);
  QCOMPARE(Result()->text(), u"3...0"_qs);
  Box("txtWa")->setText(u"7.5"_qs);
  QTest::keyClick(Button("cmdKe"), Qt::Key_Return);
  QCOMPARE(Result()->text(), u"3...1.5"_qs);
}

void tst_frmMain::answersBadInputWithItsNumberedBox_data() {
  QTest::addColumn<QString>("dividend");
  QTest::addColumn<QString>("divisor");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("message");
  QTest::newRow("both empty: divisor first")
      << ""
      << "" << u"ｴﾗｰ1"_qs << u"割る数を入力してください。"_qs;
  QTest::newRow("divisor empty") << "5"
                                 << "" << u"ｴﾗｰ1"_qs << u"割る数を入力してください。"_qs;
  QTest::newRow("dividend empty") << ""
                                  << "3" << u"ｴﾗｰ2"_qs << u"割られる数を入力してください。"_qs;
  QTest::newRow("letters") << "abc"
                           << "2" << u"ｴﾗｰ3"_qs << u"数値を入力してください。"_qs;
  QTest::newRow("a single blank") << " "
                                  << "2" << u"ｴﾗｰ3"_qs << u"数値を入力してください。"_qs;
  QTest::newRow("blank divisor") << "5"
                                 << " " << u"ｴﾗｰ3"_qs << u"数値を入力してください。"_qs;
  QTest::newRow("zero divisor") << "5"
                                << "0" << u"ｴﾗｰ4"_qs << u"計算できません。"_qs;
  QTest::newRow("negative dividend") << "-7"
                                     << "3" << u"ｴﾗｰ4"_qs << u"計算できません。"_qs;
  QTest::newRow("quotient too large") << "32767"
                                      << "1" << u"ｴﾗｰ4"_qs << u"計算できません。"_qs;
}

void tst_frmMain::answersBadInputWithItsNumberedBox() {
  QFETCH(QString, dividend);
  QFETCH(QString, divisor);
  QFETCH(QString, title);
  QFETCH(QString, message);
  Calculate(dividend, divisor);
  QCOMPARE(boxes_->Requests.size(), 1);
  QCOMPARE(boxes_->Requests[0].Title, title);
  QCOMPARE(boxes_->Requests[0].Prompt, message);
  QCOMPARE(boxes_->Requests[0].Flags, 16);
  QCOMPARE(reports_, 0);
  QCOMPARE(Box("txtWa")->text(), dividend);
  QCOMPARE(Box("txtWr")->text(), divisor);
}

void tst_frmMain::keepsThePreviousResultAfterAFailure() {
  Calculate(u"7"_qs, u"2"_qs);
  QCOMPARE(Result()->text(), u"3...1"_qs);
  boxes_->OnPresent = [this](const gui::MessageBoxRequest&) {
    // The busy cursor is gone before the box shows.
    QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
  };
  Calculate(u"5"_qs, u"0"_qs);
  QCOMPARE(boxes_->Requests.value(0).Title, u"ｴﾗｰ4"_qs);
  QCOMPARE(Result()->text(), u"3...1"_qs);
  QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
}

void tst_frmMain::escapeDoesNothing() {
  QTest::keyClicks(Box("txtWa"), u"7"_qs);
  QTest::keyClick(Box("txtWa"), Qt::Key_Escape);
  QVERIFY(form_->isVisible());
  QCOMPARE(Box("txtWa")->text(), u"7"_qs);
  QVERIFY(boxes_->Requests.isEmpty());
  QVERIFY(terminator_->ExitCodes.isEmpty());
}

void tst_frmMain::versionButtonPassesTheHistory() {
  Button("cmdAbout")->setFocus();
  QTest::keyClick(Button("cmdAbout"), Qt::Key_Return);
  const QStringList expected = {
      u"不明"_qs, u"2003/01/29/木"_qs,
      u"ActiveXｺﾝﾄﾛｰﾙ各種を不要に。\r\nﾒﾆｭｰﾊﾞｰを廃止し、ﾊﾞｰｼﾞｮﾝ情報をﾎﾞﾀﾝ操作による表示に。ﾍﾙﾌﾟを廃止。"_qs,
      u"no picture"_qs, QString()};
  QCOMPARE(versionInfoCalls_, expected);
}

void tst_frmMain::altAPressesTheVersionButton() {
  QTest::keyClick(Box("txtWa"), Qt::Key_A, Qt::AltModifier);
  // A mnemonic presses its button the way a click does, visibly, a moment later.
  QTRY_COMPARE(versionInfoCalls_.size(), 5);
}

void tst_frmMain::closingEndsTheProcessWithZero() {
  QVERIFY(form_->close());
  form_ = nullptr;  // deleted on close
  QCOMPARE(terminator_->ExitCodes, QList<int>{0});
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
