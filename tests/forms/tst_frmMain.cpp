// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>
#include <optional>

#include "AllocationLimit.h"
#include "RecordingBeeper.h"
#include "RecordingMessageBox.h"
#include "RecordingTerminator.h"
#include "ScopedNumberSigns.h"
#include "ScreenReaderLog.h"
#include "forms/frmMain.h"

using namespace Qt::StringLiterals;

using testing_support::AllocationLimit;
using testing_support::RecordingBeeper;
using testing_support::RecordingMessageBox;
using testing_support::RecordingTerminator;
using testing_support::ScreenReaderLog;

namespace {

// Notes the window's cursor each time it changes to another shape.
class CursorWatcher final : public QObject {
 public:
  // Consecutive repeats are collapsed, so one calculation leaves two entries, wait and arrow, and
  // a second one adds two more.
  QList<Qt::CursorShape> Shapes;

 protected:
  // Only looks on: it returns false for each event, so the window goes on to handle it. The cast
  // needs the filter to be installed on a widget, as the cursor test does with the form.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::CursorChange) {
      // Some platforms report one change twice; what counts is the shape the user sees.
      const Qt::CursorShape shape = static_cast<QWidget*>(watched)->cursor().shape();
      // The empty check comes first because back() may not be called on an empty list.
      if (Shapes.isEmpty() || Shapes.back() != shape) {
        Shapes << shape;
      }
    }
    return false;
  }
};

}  // namespace

// Drives the real window through its boxes, buttons and result label and compares what the user
// would see, hear or copy. Qt Test runs the private slots as tests, with init and cleanup around
// each one and around each row that a _data slot supplies; the plain private methods are helpers
// and are not run by themselves. Message boxes, exit codes and version requests go to recorders,
// which the tests read once the form has acted.
class tst_frmMain : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void placesEachControl_data();
  void placesEachControl();
  void isAFixedWindowWithoutMaximize();
  void opensWithFocusInTheDividendAndTabsInOrder();
  void namesItsBoxesForScreenReaders();
  void namesItsButtonsForScreenReaders();
  void speaksEachResultWithoutMovingTheFocus();
  void enterInEitherBoxCalculates_data();
  void enterInEitherBoxCalculates();
  void inputMethodCommitDoesNotCalculate();
  void spaceOnTheFocusedButtonCalculates();
  void showsTheHourglassWhileSearching();
  void answersBadInputWithItsNumberedBox_data();
  void answersBadInputWithItsNumberedBox();
  void keepsThePreviousResultAfterAFailure();
  void anUnexpectedErrorIsFollowedByTheReport();
  void refusesWholeWhatWouldMakeABoxTooLong_data();
  void refusesWholeWhatWouldMakeABoxTooLong();
  void showsEverySpaceSignBlank_data();
  void showsEverySpaceSignBlank();
  void escapeDoesNothing();
  void versionButtonAsksForTheHistory();
  void altAPressesTheVersionButton();
  void closingEndsTheProcessWithZero();
  void copiesTheResultAsShown_data();
  void copiesTheResultAsShown();
  void showsWhatTheMouseSelects();
  void saysToAScreenReaderWhatWasCopied();
  void copyLeavesWhatItDidBefore();
  void theCopyableResultStaysOutOfTheWay();

 private:
  // Looks the control up by object name on each call and gives null for a name no child bears, so
  // a control renamed in the form must be renamed in these tests too.
  QLineEdit* Box(const char* name) const { return form_->findChild<QLineEdit*>(name); }
  QLabel* Result() const { return form_->findChild<QLabel*>("lblA"); }
  QPushButton* Button(const char* name) const { return form_->findChild<QPushButton*>(name); }
  void Calculate(const QString& dividend, const QString& divisor);
  // Opens the result's context menu, records what it offers and chooses コピー(C).
  void ChooseCopyInTheResultsMenu();

  // The calculations below are written with Japanese signs, whatever the machine's are.
  const testing_support::ScopedNumberSigns japanese_{{u'.', u','}};
  // Created in init and deleted in cleanup, except when a test closes the window: the form then
  // deletes itself, and the test must set this to null.
  frmMain* form_ = nullptr;
  // One entry for each action of the last menu opened by ChooseCopyInTheResultsMenu; " (disabled)"
  // is appended to those that cannot be chosen. Empty if no menu came up.
  QStringList menuOffered_;
  // Holds the arguments of each VersionInfoRequested signal. It needs a living form to connect to,
  // so it is made after the form.
  std::unique_ptr<QSignalSpy> versionRequests_;
  std::unique_ptr<RecordingMessageBox> boxes_;
  std::unique_ptr<RecordingTerminator> terminator_;
};

// The recorders are made before the form, so that whatever it does while it is built and shown
// already reaches them. Each test and each data row gets a new form with empty boxes and no
// result.
void tst_frmMain::init() {
  boxes_ = std::make_unique<RecordingMessageBox>();
  terminator_ = std::make_unique<RecordingTerminator>();
  form_ = new frmMain();
  versionRequests_ = std::make_unique<QSignalSpy>(form_, &frmMain::VersionInfoRequested);
  form_->show();
  form_->activateWindow();
  // Focus and key tests depend on an active window. If the wait fails, Qt Test does not run the
  // test itself.
  QVERIFY(QTest::qWaitForWindowActive(form_));
}

// Runs after a failed test too, which is why nothing is torn down in the tests themselves. The spy
// goes before the form it listens to, and the recorders go last, so they are still there while the
// form is destroyed. After the closing test form_ is null, and deleting null does nothing.
void tst_frmMain::cleanup() {
  versionRequests_.reset();
  delete form_;
  form_ = nullptr;
  boxes_.reset();
  terminator_.reset();
}

// Replaces the whole text of both boxes and clicks the equals button in its middle. Tests that
// read the result or the recorded boxes right afterwards rely on the calculation being over when
// the click returns.
void tst_frmMain::Calculate(const QString& dividend, const QString& divisor) {
  Box("txtWa")->setText(dividend);
  Box("txtWr")->setText(divisor);
  QTest::mouseClick(Button("cmdKe"), Qt::LeftButton);
}

void tst_frmMain::placesEachControl_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  // clang-format off
  QTest::newRow("dividend box")   << "txtWa"    << QRect(8, 8, 73, 18)    << "";
  QTest::newRow("division sign")  << "Label1"   << QRect(88, 8, 17, 17)   << u"÷"_s;
  QTest::newRow("divisor box")    << "txtWr"    << QRect(104, 8, 73, 18)  << "";
  QTest::newRow("result")         << "lblA"     << QRect(208, 8, 225, 17) << "";
  QTest::newRow("equals button")  << "cmdKe"    << QRect(184, 8, 17, 17)  << "=";
  // Ends at 328 + 105 = 433, the same right edge as the result above it, 208 + 225 = 433; the
  // window is 439 wide.
  QTest::newRow("version button") << "cmdAbout" << QRect(328, 32, 105, 21) << u"ﾊﾞｰｼﾞｮﾝ情報(&A)..."_s;
  // clang-format on
}

void tst_frmMain::placesEachControl() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  auto* control = form_->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->geometry(), geometry);
  // Boxes, labels and buttons share no base class with a text() method, but each has a "text"
  // property, so one comparison serves them all.
  QCOMPARE(control->property("text").toString(), text);
  // Fails for a control that has been given a font family of its own instead of the window's.
  QCOMPARE(control->font().family(), form_->font().family());
}

void tst_frmMain::isAFixedWindowWithoutMaximize() {
  QCOMPARE(form_->windowTitle(), u"Veltano"_s);
  QCOMPARE(form_->size(), QSize(439, 55));
  // Equal limits are what keep the user from resizing the window; a matching size() alone would
  // not show that.
  QCOMPARE(form_->minimumSize(), form_->maximumSize());
  const Qt::WindowFlags flags = form_->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!form_->windowIcon().isNull());
  // pointSizeF() gives -1 for a font set in pixels, so this also holds the form to a size in
  // points.
  QCOMPARE(form_->font().pointSizeF(), 9.0);
}

void tst_frmMain::opensWithFocusInTheDividendAndTabsInOrder() {
  QCOMPARE(QApplication::focusWidget(), Box("txtWa"));
  // The list ends with the box the walk started from, so the Tab order must be a closed ring of
  // four stops, and the result label is not one of them.
  const QList<QWidget*> expected = {Box("txtWr"), Button("cmdKe"), Button("cmdAbout"),
                                    Box("txtWa")};
  for (QWidget* next : expected) {
    // The key goes to whichever control has the focus at that moment, so each step starts where
    // the last one really ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
  }
}

void tst_frmMain::namesItsBoxesForScreenReaders() {
  // A line edit has no caption that a screen reader could say, so each box needs a name set for
  // it.
  QCOMPARE(Box("txtWa")->accessibleName(), u"割られる数"_s);
  QCOMPARE(Box("txtWr")->accessibleName(), u"割る数"_s);
}

void tst_frmMain::namesItsButtonsForScreenReaders() {
  // Asks the interface a screen reader would use, since the spoken names differ from the captions:
  // "=" is spoken as 計算. Qt owns the returned interface, so it is not deleted here.
  QAccessibleInterface* equals = QAccessible::queryAccessibleInterface(Button("cmdKe"));
  QCOMPARE(equals->text(QAccessible::Name), u"計算"_s);
  QAccessibleInterface* version = QAccessible::queryAccessibleInterface(Button("cmdAbout"));
  QCOMPARE(version->text(QAccessible::Name), u"ﾊﾞｰｼﾞｮﾝ情報"_s);
  QAccessibleActionInterface* actions = version->actionInterface();
  QVERIFY(actions != nullptr);
  // The spoken name leaves out the (&A) of the caption, so the shortcut has to reach the reader as
  // a key binding.
  QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
           QStringList{u"Alt+A"_s});
  // The captions on screen stay as they are.
  QCOMPARE(Button("cmdKe")->text(), u"="_s);
  QCOMPARE(Button("cmdAbout")->text(), u"ﾊﾞｰｼﾞｮﾝ情報(&A)..."_s);
}

void tst_frmMain::speaksEachResultWithoutMovingTheFocus() {
  const ScreenReaderLog reader;
  // A window that appears says nothing of a result.
  auto* fresh = new frmMain();
  fresh->show();
  QVERIFY(QTest::qWaitForWindowExposed(fresh));
  // Deleted before the log is checked, so that showing the window and taking it away must both be
  // silent.
  delete fresh;
  QVERIFY(reader.Notifications().isEmpty());
  // The other window may have taken the activation, and the keys below need this one to be active
  // again.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_));
  Box("txtWa")->setFocus();

  QTest::keyClicks(Box("txtWa"), u"7"_s);
  QTest::keyClick(Box("txtWa"), Qt::Key_Tab);
  QTest::keyClicks(Box("txtWr"), u"2"_s);
  QTest::keyClick(Box("txtWr"), Qt::Key_Return);
  QTest::keyClick(Box("txtWr"), Qt::Key_Return);  // the same result again
  Box("txtWa")->setText(u"5"_s);
  Box("txtWr")->setText(u"0"_s);
  QTest::keyClick(Box("txtWr"), Qt::Key_Return);  // an error box keeps the old result
  Box("txtWa")->setText(u"7.5"_s);
  Box("txtWr")->setText(u"2"_s);
  QTest::keyClick(Box("txtWr"), Qt::Key_Return);

  // Four presses of Return give three notifications: 7 ÷ 2 is spoken twice although the result did
  // not change, 5 ÷ 0 says nothing, and 7.5 ÷ 2 leaves 7.5 - 3 × 2 = 1.5. The reader hears 余り
  // where the label shows the dots.
  QCOMPARE(reader.Notifications(), (QStringList{u"3 余り 1"_s, u"3 余り 1"_s, u"3 余り 1.5"_s}));
  QCOMPARE(QApplication::focusWidget(), Box("txtWr"));
  QCOMPARE(Result()->text(), u"3...1.5"_s);
}

void tst_frmMain::enterInEitherBoxCalculates_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("key");
  // clang-format off
  QTest::newRow("Return in the dividend")       << "txtWa" << int(Qt::Key_Return);
  QTest::newRow("Return in the divisor")        << "txtWr" << int(Qt::Key_Return);
  QTest::newRow("keypad Enter in the dividend") << "txtWa" << int(Qt::Key_Enter);
  QTest::newRow("keypad Enter in the divisor")  << "txtWr" << int(Qt::Key_Enter);
  // clang-format on
}

void tst_frmMain::enterInEitherBoxCalculates() {
  QFETCH(QString, box);
  QFETCH(int, key);
  // Both boxes are filled before the key is pressed, so that each row can give a result: 7 = 3 × 2
  // + 1.
  QTest::keyClicks(Box("txtWa"), u"7"_s);
  QTest::keyClicks(Box("txtWr"), u"2"_s);
  QTest::keyClick(Box(qPrintable(box)), Qt::Key(key));
  QCOMPARE(Result()->text(), u"3...1"_s);
  QVERIFY(boxes_->Requests.isEmpty());
}

void tst_frmMain::inputMethodCommitDoesNotCalculate() {
  Box("txtWr")->setText(u"2"_s);
  // Enter while composing confirms the conversion: the input method commits the text.
  QInputMethodEvent composing(u"なな"_s, {});
  QApplication::sendEvent(Box("txtWa"), &composing);
  QInputMethodEvent commit;
  // Committed text arrives as an input method event and not as a key press, so the result must
  // still be empty after it. The full-width digit stays in the box as it came and is read as 7
  // once Return is pressed.
  commit.setCommitString(u"７"_s);
  QApplication::sendEvent(Box("txtWa"), &commit);
  QCOMPARE(Box("txtWa")->text(), u"７"_s);
  QCOMPARE(Result()->text(), QString());
  QTest::keyClick(Box("txtWa"), Qt::Key_Return);
  QCOMPARE(Result()->text(), u"3...1"_s);
}

void tst_frmMain::spaceOnTheFocusedButtonCalculates() {
  Box("txtWa")->setText(u"6"_s);
  Box("txtWr")->setText(u"2"_s);
  Button("cmdKe")->setFocus();
  QTest::keyClick(Button("cmdKe"), Qt::Key_Space);
  QCOMPARE(Result()->text(), u"3...0"_s);
  // The dividend changes between the two keys, so the new result, 7.5 - 3 × 2 = 1.5, proves that
  // Return calculated again and that the text is not left over from Space.
  Box("txtWa")->setText(u"7.5"_s);
  QTest::keyClick(Button("cmdKe"), Qt::Key_Return);
  QCOMPARE(Result()->text(), u"3...1.5"_s);
}

void tst_frmMain::showsTheHourglassWhileSearching() {
  CursorWatcher watcher;
  // The cursor is watched on the form itself, because the hourglass is set for the whole window
  // and not for one control.
  form_->installEventFilter(&watcher);
  Calculate(u"7"_s, u"2"_s);
  QCOMPARE(watcher.Shapes, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::ArrowCursor}));
  // A failing calculation must give the arrow back as well. The watcher keeps its list, so the
  // expected shapes are the first two followed by the two of this run.
  Calculate(u"5"_s, u"0"_s);
  form_->removeEventFilter(&watcher);
  QCOMPARE(watcher.Shapes, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::ArrowCursor, Qt::WaitCursor,
                                                   Qt::ArrowCursor}));
  QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
}

// The rows also fix the order of the checks: an empty divisor, an empty dividend, text that is not
// a number, and last a calculation that cannot be done. With both boxes empty only the first of
// these is reported.
void tst_frmMain::answersBadInputWithItsNumberedBox_data() {
  QTest::addColumn<QString>("dividend");
  QTest::addColumn<QString>("divisor");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("message");
  // clang-format off
  QTest::newRow("both empty: the divisor is asked for first") << ""    << ""  << u"ｴﾗｰ1"_s << u"割る数を入力してください。"_s;
  QTest::newRow("divisor empty")                              << "5"   << ""  << u"ｴﾗｰ1"_s << u"割る数を入力してください。"_s;
  QTest::newRow("dividend empty")                             << ""    << "3" << u"ｴﾗｰ2"_s << u"割られる数を入力してください。"_s;
  QTest::newRow("letters")                                    << "abc" << "2" << u"ｴﾗｰ3"_s << u"数値を入力してください。"_s;
  QTest::newRow("a single blank is not empty")                << " "   << "2" << u"ｴﾗｰ3"_s << u"数値を入力してください。"_s;
  QTest::newRow("a blank divisor")                            << "5"   << " " << u"ｴﾗｰ3"_s << u"数値を入力してください。"_s;
  QTest::newRow("zero divisor")                               << "5"   << "0" << u"ｴﾗｰ4"_s << u"計算できません。"_s;
  QTest::newRow("negative dividend")                          << "-7"  << "3" << u"ｴﾗｰ4"_s << u"計算できません。"_s;
  // 32767 ÷ 1 = 32767 is refused with the same box as a zero divisor or a negative dividend.
  QTest::newRow("quotient too large")                         << "32767" << "1" << u"ｴﾗｰ4"_s << u"計算できません。"_s;
  // clang-format on
}

void tst_frmMain::answersBadInputWithItsNumberedBox() {
  QFETCH(QString, dividend);
  QFETCH(QString, divisor);
  QFETCH(QString, title);
  QFETCH(QString, message);
  Calculate(dividend, divisor);
  // Checked before the entries are read: a failed comparison leaves the test here, so Requests[0]
  // is never read from an empty list.
  QCOMPARE(boxes_->Requests.size(), 1);
  QCOMPARE(boxes_->Requests[0].Title, title);
  QCOMPARE(boxes_->Requests[0].Prompt, message);
  QCOMPARE(boxes_->Requests[0].Flags, 16);
  // The input stays in both boxes as it was typed, so the user can correct it after closing the
  // message.
  QCOMPARE(Box("txtWa")->text(), dividend);
  QCOMPARE(Box("txtWr")->text(), divisor);
}

void tst_frmMain::keepsThePreviousResultAfterAFailure() {
  Calculate(u"7"_s, u"2"_s);
  QCOMPARE(Result()->text(), u"3...1"_s);
  // Runs at the moment the form asks for a box. A failed comparison in here leaves only this
  // function, but the test still counts as failed.
  boxes_->OnPresent = [this](const gui::MessageBoxRequest&) {
    // The busy cursor is gone before the box shows.
    QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
  };
  Calculate(u"5"_s, u"0"_s);
  // value(0) gives a default request if no box was asked for, so the title fails to match instead
  // of the list being read past its end.
  QCOMPARE(boxes_->Requests.value(0).Title, u"ｴﾗｰ4"_s);
  QCOMPARE(Result()->text(), u"3...1"_s);
}

void tst_frmMain::anUnexpectedErrorIsFollowedByTheReport() {
  // Memory runs out while the dividend is read: neither 6 nor 13, so the fifth box and then the
  // full report, which No answers.
  Box("txtWa")->setText(QString(1000, u'7'));
  Box("txtWr")->setText(u"2"_s);
  // Set only after both texts are in the boxes, because it is the calculation that has to run out
  // of memory and not the preparation.
  AllocationLimit limit(1024);
  // Lifted as soon as the first box is asked for, so that the report after it has memory to be put
  // together.
  boxes_->OnPresent = [&limit](const gui::MessageBoxRequest&) { limit.Lift(); };
  // click() calls the button directly, so no mouse events have to be created while the limit is in
  // force.
  Button("cmdKe")->click();
  // Lifted here as well in case no box was asked for; the checks below need memory of their own.
  limit.Lift();

  QCOMPARE(boxes_->Requests.size(), 2);
  QCOMPARE(boxes_->Requests[0].Title, u"ｴﾗｰ5"_s);
  QCOMPARE(boxes_->Requests[0].Prompt,
           u"予期しないｴﾗｰが発生しました。[OK]でｴﾗｰの内容を表示します。"_s);
  QCOMPARE(boxes_->Requests[0].Flags, 16);
  QCOMPARE(boxes_->Requests[1].Title, u"ｴﾗｰの通知"_s);
  QVERIFY(boxes_->Requests[1].Prompt.contains(u"Veltano ｴﾗｰ番号 : 7\r\n"_s));
  QVERIFY(boxes_->Requests[1].Prompt.contains(u"ｴﾗｰ発生元 : frmMain.cmdKe_Click\r\n"_s));
  // Answering No to the report lets the program go on: no exit code has been recorded.
  QVERIFY(terminator_->ExitCodes.isEmpty());
  QCOMPARE(Result()->text(), QString());
}

void tst_frmMain::refusesWholeWhatWouldMakeABoxTooLong_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<bool>("taken");
  // Exactly 1000 characters, the longest text a box takes.
  const QString limit(1000, u'1');
  // clang-format off
  QTest::newRow("a paste that fills the box to its limit") << "" << limit << true;
  QTest::newRow("a paste one character longer")           << "" << limit + u'1' << false;
  QTest::newRow("a paste of 10 MB")                        << "" << QString(10 << 20, u'1') << false;
  // 990 + 11 = 1001, one more than allowed. The pasted part has another digit than the text before
  // it, so anything that slipped in would stand out.
  QTest::newRow("a paste that would pass the limit")       << limit.left(990) << QString(11, u'2') << false;
  // clang-format on
}

void tst_frmMain::refusesWholeWhatWouldMakeABoxTooLong() {
  QFETCH(QString, before);
  QFETCH(QString, pasted);
  QFETCH(bool, taken);
  QLineEdit* box = Box("txtWa");
  box->setText(before);
  // Moves the cursor to the end without selecting, so that the paste is added to the text and does
  // not replace it.
  box->end(false);
  // Made after the starting text is in the box, so that only the paste can be counted.
  const RecordingBeeper beeper;
  QGuiApplication::clipboard()->setText(pasted);
  QTest::keySequence(box, QKeySequence::Paste);
  if (taken) {
    QCOMPARE(box->text(), before + pasted);
    // Gives a beep that is still waiting in the event queue the chance to be counted before zero
    // is expected.
    QCoreApplication::processEvents();
    QCOMPARE(beeper.Beeps, 0);
    return;
  }
  // Nothing of it went in, and the box says why, with a beep.
  QCOMPARE(box->text(), before);
  QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
  QCOMPARE(QToolTip::text(), u"入力できるのは 1000 文字までです。"_s);
  QCOMPARE(beeper.Beeps, 1);
  // The box goes on as before.
  QTest::keyClick(box, Qt::Key_Backspace);
  // Backspace must take one character away, from 990 to 989 in the last row; an empty box has
  // nothing to lose and stays empty.
  QCOMPARE(box->text(), before.chopped(before.isEmpty() ? 0 : 1));
  // The tooltip belongs to the application and not to the form. Left open, it would satisfy the
  // wait of the next row before that row had shown anything.
  QToolTip::hideText();
}

// The Swedish row takes the no-break space by both ways in, paste and typing, and expects U+202F
// in its place each time. The number is still read whole: 1234567 = 1234 × 1000 + 567.
void tst_frmMain::showsEverySpaceSignBlank_data() {
  QTest::addColumn<QString>("signs");  // decimal, grouping
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("divisor");
  QTest::addColumn<QString>("result");
  // clang-format off
  // A Swedish number, grouped with the no-break space as the user's locale writes it, which the
  // face draws as a raised bar.
  QTest::newRow("Swedish no-break spaces") << u",\u00A0"_s << u"1\u00A0234"_s << u"\u00A0567"_s << u"1\u202F234\u202F567"_s << "1000" << "1234...567";
  // What the face draws blank stays as it came.
  QTest::newRow("a French narrow no-break space") << u",\u202F"_s << u"1\u202F234"_s << "" << u"1\u202F234"_s << "1000" << "1...234";
  // The blank after the digit neither changes in the box nor spoils the number: 7 = 3 × 2 + 1.
  QTest::newRow("an ideographic space")    << ".,"          << u"７\u3000"_s   << ""            << u"７\u3000"_s              << "2"    << "3...1";
  // clang-format on
}

void tst_frmMain::showsEverySpaceSignBlank() {
  QFETCH(QString, signs);
  QFETCH(QString, pasted);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(QString, divisor);
  QFETCH(QString, result);
  // Puts the row's signs, first the decimal and then the grouping sign, in place of the Japanese
  // ones until the test ends. It has to stand before the paste, so that the box already works with
  // the user's signs.
  const testing_support::ScopedNumberSigns user({signs.at(0).unicode(), signs.at(1).unicode()});
  QLineEdit* box = Box("txtWa");
  QGuiApplication::clipboard()->setText(pasted);
  QTest::keySequence(box, QKeySequence::Paste);
  // The cursor stands behind the pasted text, so the typed part continues the same number.
  QTest::keyClicks(box, typed);
  // No more ink between the groups than a plain space has.
  const QFontMetrics metrics(box->font());
  const QSize space = metrics.boundingRect(QChar(u' ')).size();
  // Digits may show ink; other characters may be no wider and no higher than a plain space. This
  // comes before the exact comparison so that a failure names the character, for example U+00a0.
  for (QChar c : box->text()) {
    const QSize ink = metrics.boundingRect(c).size();
    QVERIFY2(c.isDigit() || (ink.width() <= space.width() && ink.height() <= space.height()),
             qPrintable(u"U+%1 shows ink"_s.arg(c.unicode(), 4, 16, QChar(u'0'))));
  }
  QCOMPARE(box->text(), shown);
  Box("txtWr")->setText(divisor);
  QTest::mouseClick(Button("cmdKe"), Qt::LeftButton);
  QCOMPARE(Result()->text(), result);
}

void tst_frmMain::escapeDoesNothing() {
  QTest::keyClicks(Box("txtWa"), u"7"_s);
  // Escape must not close the window, clear the box, ask for a message or end the program; each of
  // these has its own check below.
  QTest::keyClick(Box("txtWa"), Qt::Key_Escape);
  QVERIFY(form_->isVisible());
  QCOMPARE(Box("txtWa")->text(), u"7"_s);
  QVERIFY(boxes_->Requests.isEmpty());
  QVERIFY(terminator_->ExitCodes.isEmpty());
}

void tst_frmMain::versionButtonAsksForTheHistory() {
  Button("cmdAbout")->setFocus();
  QTest::keyClick(Button("cmdAbout"), Qt::Key_Return);
  QCOMPARE(versionRequests_->size(), 1);
  // Taken out only after the count is known to be one, since takeFirst() needs a list that is not
  // empty. The values follow the order of the signal's parameters.
  const QList<QVariant> request = versionRequests_->takeFirst();
  QCOMPARE(request.value(0).toString(), u"不明"_s);
  QCOMPARE(request.value(1).toString(), u"2003/01/29/木"_s);
  QCOMPARE(request.value(2).toString(),
           u"ActiveXｺﾝﾄﾛｰﾙ各種を不要に。\r\n"
           u"ﾒﾆｭｰﾊﾞｰを廃止し、ﾊﾞｰｼﾞｮﾝ情報をﾎﾞﾀﾝ操作による表示に。ﾍﾙﾌﾟを廃止。"_s);
  QVERIFY(request.value(3).value<QPixmap>().isNull());
  QCOMPARE(request.value(4).toString(), QString());
}

void tst_frmMain::altAPressesTheVersionButton() {
  // The key goes to the dividend box and not to the button, so the &A in the caption has to work
  // while the focus is elsewhere.
  QTest::keyClick(Box("txtWa"), Qt::Key_A, Qt::AltModifier);
  // A mnemonic presses its button the way a click does, visibly, a moment later.
  QVERIFY(QTest::qWaitFor([this] { return versionRequests_->size() == 1; }));
  QCOMPARE(versionRequests_->size(), 1);
}

void tst_frmMain::closingEndsTheProcessWithZero() {
  QVERIFY(form_->close());
  form_ = nullptr;  // deleted on close
  // The recorder notes the exit code and the process lives on, which is why the test can still
  // look at it after the window has closed.
  QCOMPARE(terminator_->ExitCodes, QList<int>{0});
}

void tst_frmMain::ChooseCopyInTheResultsMenu() {
  // The menu runs its own loop: C, its access key, chooses コピー(C) once it is open, and a
  // menu that stays open all the same is closed.
  menuOffered_.clear();
  // Both timers are set before the event is sent, because sending it does not return until the
  // menu has closed. If no menu is open after 100 ms, nothing is noted and the caller's comparison
  // with menuOffered_ fails.
  QTimer::singleShot(100, [this] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      for (const QAction* action : menu->actions()) {
        // Noted before the key is pressed, as the choice closes the menu.
        menuOffered_ << action->text() + (action->isEnabled() ? QString() : u" (disabled)"_s);
      }
      QTest::keyClick(menu, Qt::Key_C);
    }
  });
  QTimer::singleShot(3000, [] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      menu->close();
    }
  });
  // A point over the start of the result: 4 pixels in, and half of the height of 17, which is 8.
  const QPoint inside(4, Result()->height() / 2);
  QContextMenuEvent request(QContextMenuEvent::Mouse, inside, Result()->mapToGlobal(inside));
  QApplication::sendEvent(Result(), &request);
}

void tst_frmMain::copiesTheResultAsShown_data() {
  // The test reads this text: its beginning picks the keys, the menu or the mouse, an ending of
  // "divisor" picks the second box, and an ending of "German" switches the number signs.
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("dividend");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("copied");
  // clang-format off
  QTest::newRow("Ctrl+C in the dividend box")     << "Ctrl+C dividend"    << "7"     << "3...1"     << "3...1";
  QTest::newRow("Ctrl+C in the divisor box")      << "Ctrl+C divisor"     << "7"     << "3...1"     << "3...1";
  QTest::newRow("Ctrl+Insert in the divisor box") << "Ctrl+Insert"        << "7"     << "3...1"     << "3...1";
  QTest::newRow("the result's menu: コピー(C)")    << "menu"               << "7"     << "3...1"     << "3...1";
  // The divisor is 2 in each row, so 7.25 - 3 × 2 = 1.25.
  QTest::newRow("a decimal remainder")            << "Ctrl+C dividend"    << "7.25"  << "3...1.25"  << "3...1.25";
  QTest::newRow("the user's decimal sign")        << "Ctrl+C, German"     << "7,25"  << "3...1,25"  << "3...1,25";
  // The only row where the copy differs from what is shown: a selection in the result goes before
  // the whole result.
  QTest::newRow("part selected with the mouse")   << "mouse, then Ctrl+C" << "7"     << "3...1"     << "3";
  // clang-format on
}

void tst_frmMain::copiesTheResultAsShown() {
  QFETCH(QString, how);
  QFETCH(QString, dividend);
  QFETCH(QString, shown);
  QFETCH(QString, copied);
  // Declared out here and filled only for the German row, so that the signs last until the end of
  // the test and not just to the end of the if.
  std::optional<testing_support::ScopedNumberSigns> german;
  if (how.endsWith(u"German"_s)) {
    german.emplace(runtime::NumberSigns{u',', u'.'});
  }
  Calculate(dividend, u"2"_s);
  QCOMPARE(Result()->text(), shown);
  // A known text goes in first, so a copy that does nothing cannot pass on what an earlier row
  // left in the clipboard.
  QGuiApplication::clipboard()->setText(u"before"_s);
  if (how.startsWith(u"Ctrl+C"_s)) {
    QLineEdit* box = Box(how.endsWith(u"divisor"_s) ? "txtWr" : "txtWa");
    box->setFocus();
    QTest::keySequence(box, QKeySequence::Copy);
  } else if (how == u"Ctrl+Insert"_s) {
    Box("txtWr")->setFocus();
    QTest::keyClick(Box("txtWr"), Qt::Key_Insert, Qt::ControlModifier);
  } else if (how == u"menu"_s) {
    ChooseCopyInTheResultsMenu();
    QCOMPARE(menuOffered_, QStringList{u"コピー(&C)"_s});
  } else {
    // From the left of the result to the middle of its first character.
    const int firstCharacter = Result()->fontMetrics().horizontalAdvance(u'3');
    const int middle = Result()->height() / 2;
    QTest::mousePress(Result(), Qt::LeftButton, {}, QPoint(0, middle));
    QTest::mouseMove(Result(), QPoint(firstCharacter, middle));
    QTest::mouseRelease(Result(), Qt::LeftButton, {}, QPoint(firstCharacter, middle));
    // Ctrl+C is pressed in the box and not in the result, so the box, with nothing selected of its
    // own, has to copy what is selected in the label.
    Box("txtWa")->setFocus();
    QTest::keySequence(Box("txtWa"), QKeySequence::Copy);
  }
  QCOMPARE(QGuiApplication::clipboard()->text(), copied);
  QCOMPARE(Result()->text(), shown);
}

void tst_frmMain::showsWhatTheMouseSelects() {
  Calculate(u"7"_s, u"2"_s);
  Box("txtWa")->setFocus();
  const int middle = Result()->height() / 2;
  QTest::mousePress(Result(), Qt::LeftButton, {}, QPoint(0, middle));
  // width() - 1 is the last pixel inside the label, so the drag runs over the whole result.
  QTest::mouseMove(Result(), QPoint(Result()->width() - 1, middle));
  QTest::mouseRelease(Result(), Qt::LeftButton, {}, QPoint(Result()->width() - 1, middle));
  QCOMPARE(Result()->selectedText(), u"3...1"_s);
  // The focus stays in the box, and the selection shows all the same.
  QCOMPARE(QApplication::focusWidget(), Box("txtWa"));
  // selectedText() only tells what is selected; drawing the label to an image shows whether the
  // user can see it.
  const QImage drawn = Result()->grab().toImage();
  // The active colour is expected although the label does not have the focus.
  const QRgb highlight = Result()->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  int highlighted = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      // Counts only pixels of exactly this colour. The blended edges of the characters do not
      // match, but the plain background of a drawn selection does.
      highlighted += drawn.pixel(x, y) == highlight ? 1 : 0;
    }
  }
  QVERIFY2(highlighted > 0, "the selection is not drawn");
}

void tst_frmMain::saysToAScreenReaderWhatWasCopied() {
  Calculate(u"7"_s, u"2"_s);
  Box("txtWa")->setFocus();
  // Made after the calculation, so that the announcement of the result itself is not in the log
  // and the copy is the only entry.
  const ScreenReaderLog reader;
  QTest::keySequence(Box("txtWa"), QKeySequence::Copy);
  QCOMPARE(reader.Notifications(), QStringList{u"3 余り 1 をコピーしました"_s});
  QCOMPARE(QApplication::focusWidget(), Box("txtWa"));
}

void tst_frmMain::copyLeavesWhatItDidBefore() {
  // No result yet: the clipboard stays as it was, and the menu's コピー(C) cannot be chosen.
  QGuiApplication::clipboard()->setText(u"before"_s);
  QTest::keySequence(Box("txtWa"), QKeySequence::Copy);
  ChooseCopyInTheResultsMenu();
  // The menu still opens when there is no result, with its single entry greyed out.
  QCOMPARE(menuOffered_, QStringList{u"コピー(&C) (disabled)"_s});
  QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
  // Something selected in the box: the box copies that, as every box does.
  Calculate(u"7"_s, u"2"_s);
  Box("txtWa")->setFocus();
  Box("txtWa")->selectAll();
  QTest::keySequence(Box("txtWa"), QKeySequence::Copy);
  // The box's own selection goes before the result, so 7 is copied and not 3...1.
  QCOMPARE(QGuiApplication::clipboard()->text(), u"7"_s);
}

void tst_frmMain::theCopyableResultStaysOutOfTheWay() {
  Calculate(u"7"_s, u"2"_s);
  Box("txtWa")->setFocus();
  // A click on the result leaves the focus in the box, where Enter calculates as before.
  QTest::mouseClick(Result(), Qt::LeftButton, {}, QPoint(4, Result()->height() / 2));
  QCOMPARE(QApplication::focusWidget(), Box("txtWa"));
  // With this policy neither a click nor Tab can give the label the focus, which the Tab order
  // test relies on too.
  QCOMPARE(Result()->focusPolicy(), Qt::NoFocus);
  Box("txtWa")->setText(u"6"_s);
  QTest::keyClick(Box("txtWa"), Qt::Key_Return);
  // 6 = 3 × 2 + 0: the changed result proves that Return still reached the box after the click.
  QCOMPARE(Result()->text(), u"3...0"_s);
  // The window's cursor, the hourglass too, shows over the result as over the rest.
  QVERIFY(!Result()->testAttribute(Qt::WA_SetCursor));
  QCOMPARE(Result()->frameShape(), QFrame::NoFrame);
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT stands in this
// source file and not in a header, so its generated moc code has to be included below.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
