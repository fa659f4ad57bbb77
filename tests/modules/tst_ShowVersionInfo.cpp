// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>

#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "RecordingTerminator.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "modules/Module1.h"
#include "modules/basLib.h"

using namespace Qt::StringLiterals;

using testing_support::ModalAnswer;
using testing_support::RecordingMessageBox;
using testing_support::RecordingTerminator;

namespace {

// Plain copies of what the dialog displayed, so a test can compare them after the dialog is gone.
// Read fills the members by position, so their order here must match its list; most are QString,
// and two swapped ones would still compile.
struct Shown {
  QString Caption, Title, Version, Description, CreateDate, UpdateDate, Summary, Copyright;
  bool Icon = false;
  bool Modal = false;
  QString Focus;  // object name of the focused control
};

// Has to run while the dialog is open and holds the focus: focusWidget() is null when no widget of
// the program has it.
Shown Read(const frmAbout& about) {
  return {about.windowTitle(),
          about.txtTitle->text(),
          about.txtVersion->text(),
          about.txtDescription->toPlainText(),
          about.txtCreateDate->text(),
          about.txtUpdateDate->text(),
          about.txtVersionUp->toPlainText(),
          about.lblCopyright->text(),
          !about.imgIcon->pixmap().isNull(),
          about.windowModality() == Qt::ApplicationModal,
          QApplication::focusWidget()->objectName()};
}

}  // namespace

// Qt Test calls init and cleanup around each test slot, so every test starts with its own
// calculator and empty records and none depends on another.
class tst_ShowVersionInfo : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void showsTheCalculatorsHistory();
  void aDescriptionReplacesTheProductDescription();
  void aFieldTooNarrowForItsTextShowsItsStart();
  void showsTheSameAfterReopening();
  void blocksTheCalculatorWhileOpen();
  void anErrorInTheVersionButtonReachesTheReport();

 private:
  // Opens the dialog from the calculator's button; while it is open, reads it into shown and
  // runs whileOpen, then closes it with Escape. Returns why that failed, or nothing.
  QString OpenFromTheCalculator(Shown& shown, const std::function<void(frmAbout&)>& whileOpen = {});

  // Owned by the test: loaded in init, deleted in cleanup.
  frmMain* calculator_ = nullptr;
  std::unique_ptr<RecordingMessageBox> boxes_;
  std::unique_ptr<RecordingTerminator> terminator_;
};

void tst_ShowVersionInfo::init() {
  boxes_ = std::make_unique<RecordingMessageBox>();
  terminator_ = std::make_unique<RecordingTerminator>();
  calculator_ = Module1::LoadMainForm();
  calculator_->show();
  // Keyboard focus follows the active window, and Read reports the focused control.
  QVERIFY(QTest::qWaitForWindowActive(calculator_));
}

void tst_ShowVersionInfo::cleanup() {
  delete calculator_;
  // A box that a test did not expect fails it here, even if its own checks passed. A test that
  // provokes a box must clear Requests itself.
  QVERIFY(boxes_->Requests.isEmpty());
  boxes_.reset();
  terminator_.reset();
}

QString tst_ShowVersionInfo::OpenFromTheCalculator(
    Shown& shown, const std::function<void(frmAbout&)>& whileOpen) {
  // Set up before the click, because the callback has to be waiting when the dialog appears.
  const ModalAnswer answer([&](QWidget& modal) {
    if (auto* about = qobject_cast<frmAbout*>(&modal)) {
      // Read before whileOpen runs, so shown holds the dialog as it opened and not what the
      // callback did to it.
      shown = Read(*about);
      // Calling an empty std::function would throw, and most callers pass none.
      if (whileOpen) {
        whileOpen(*about);
      }
      QTest::keyClick(about, Qt::Key_Escape);
    }
  });
  calculator_->findChild<QPushButton*>("cmdAbout")->click();
  // Handed back instead of checked here: QCOMPARE leaves a failing function with a bare return,
  // which a function returning QString cannot have. Callers compare it with an empty string.
  return answer.Failure();
}

void tst_ShowVersionInfo::showsTheCalculatorsHistory() {
  Shown shown;
  QCOMPARE(OpenFromTheCalculator(shown), QString());
  QCOMPARE(shown.Caption, u"Veltano のﾊﾞｰｼﾞｮﾝ情報"_s);
  QCOMPARE(shown.Title, u"Veltano"_s);
  QCOMPARE(shown.Version, u"ﾊﾞｰｼﾞｮﾝ 1.1.2"_s);
  QCOMPARE(shown.Description, u"割り算をして、その余りを独自の方法で求めます。"_s);
  QCOMPARE(shown.CreateDate, u"不明"_s);
  QCOMPARE(shown.UpdateDate, u"2003/01/29/木"_s);
  QCOMPARE(shown.Summary,
           u"ActiveXｺﾝﾄﾛｰﾙ各種を不要に。\n"
           u"ﾒﾆｭｰﾊﾞｰを廃止し、ﾊﾞｰｼﾞｮﾝ情報をﾎﾞﾀﾝ操作による表示に。ﾍﾙﾌﾟを廃止。"_s);
  QCOMPARE(shown.Copyright, u"© 2003-2026 Veltano"_s);
  QVERIFY(shown.Icon);
  QVERIFY(shown.Modal);
  QCOMPARE(shown.Focus, u"txtVersionUp"_s);
  // Closed again, and gone.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  // findChild also finds hidden widgets, so a dialog that was closed but kept as the calculator's
  // child would fail here.
  QVERIFY(calculator_->findChild<frmAbout*>() == nullptr);
}

void tst_ShowVersionInfo::aDescriptionReplacesTheProductDescription() {
  QString description;
  const ModalAnswer answer([&](QWidget& modal) {
    if (auto* about = qobject_cast<frmAbout*>(&modal)) {
      description = about->txtDescription->toPlainText();
      // Closes with Return, where the other tests use Escape.
      QTest::keyClick(about, Qt::Key_Return);
    }
  });
  basLib::ShowVersionInfo(u"2026/12/20"_s, u"2026/12/20"_s, u"概要"_s, QPixmap(), u"別の説明"_s);
  QCOMPARE(answer.Failure(), QString());
  QCOMPARE(description, u"別の説明"_s);
}

void tst_ShowVersionInfo::aFieldTooNarrowForItsTextShowsItsStart() {
  // Both dates are far wider than their 81-pixel fields.
  const QString longDate = u"2026年12月20日(日曜日) 12時05分38秒"_s;
  QList<int> cursors;
  int visibleWidth = 0;
  int textWidth = 0;
  const ModalAnswer answer([&](QWidget& modal) {
    if (auto* about = qobject_cast<frmAbout*>(&modal)) {
      for (QLineEdit* field :
           {about->txtTitle, about->txtVersion, about->txtCreateDate, about->txtUpdateDate}) {
        // A QLineEdit scrolls to keep its cursor in view and setText leaves the cursor at the end,
        // so a text that is too long would show its tail. Position 0 brings its start into view.
        cursors << field->cursorPosition();
      }
      visibleWidth = about->txtCreateDate->width();
      textWidth = about->txtCreateDate->fontMetrics().horizontalAdvance(longDate);
      QTest::keyClick(about, Qt::Key_Escape);
    }
  });
  basLib::ShowVersionInfo(longDate, longDate, u"概要"_s, QPixmap(), QString());
  QCOMPARE(answer.Failure(), QString());
  // Without this the test could pass on a field wide enough for the whole date, where the cursor's
  // place makes no difference.
  QVERIFY(textWidth > visibleWidth);
  QCOMPARE(cursors, (QList<int>{0, 0, 0, 0}));
}

void tst_ShowVersionInfo::showsTheSameAfterReopening() {
  Shown first;
  QCOMPARE(OpenFromTheCalculator(first,
                                 [](frmAbout& about) {
                                   // Scribbling on the dialog changes nothing for the next opening.
                                   about.txtVersionUp->setPlainText(u"changed"_s);
                                   about.txtTitle->setText(u"changed"_s);
                                 }),
           QString());
  Shown second;
  // first was read before the scribbling, so it still holds the untouched texts to compare with.
  QCOMPARE(OpenFromTheCalculator(second), QString());
  QCOMPARE(second.Summary, first.Summary);
  QCOMPARE(second.Title, u"Veltano"_s);
  QCOMPARE(second.Description, first.Description);
  QCOMPARE(second.UpdateDate, first.UpdateDate);
}

void tst_ShowVersionInfo::blocksTheCalculatorWhileOpen() {
  // Starts as a text the label never shows: if the callback did not run, the comparison with an
  // empty string below fails instead of passing by accident.
  QString resultWhileOpen = u"unset"_s;
  calculator_->findChild<QLineEdit*>("txtWa")->setText(u"7"_s);
  calculator_->findChild<QLineEdit*>("txtWr")->setText(u"2"_s);
  auto* equals = calculator_->findChild<QPushButton*>("cmdKe");
  // In the calculator's coordinates, not the button's, since the clicks go to its window handle.
  const QPoint onEquals = equals->mapTo(calculator_, equals->rect().center());
  Shown shown;
  QCOMPARE(OpenFromTheCalculator(
               shown,
               [&](frmAbout&) {
                 // A click as the window system delivers it, on "=".
                 QTest::mouseClick(calculator_->windowHandle(), Qt::LeftButton, {}, onEquals);
                 resultWhileOpen = calculator_->findChild<QLabel*>("lblA")->text();
               }),
           QString());
  QCOMPARE(resultWhileOpen, QString());
  // The same click once the dialog is closed.
  calculator_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(calculator_));
  QTest::mouseClick(calculator_->windowHandle(), Qt::LeftButton, {}, onEquals);
  // 7 = 2 * 3 + 1, hence "3...1". That the same point and inputs now give a result shows that the
  // earlier click was held back by the dialog and did not simply miss the button.
  QCOMPARE(calculator_->findChild<QLabel*>("lblA")->text(), u"3...1"_s);
}

void tst_ShowVersionInfo::anErrorInTheVersionButtonReachesTheReport() {
  // Whatever answers the button's request, an error escaping it lands in the button's own trap.
  disconnect(calculator_, &frmMain::VersionInfoRequested, nullptr, nullptr);
  // With the other receivers disconnected, this one alone answers the request. It runs inside the
  // button's click handler, so the exception passes up through the signal into that handler.
  connect(calculator_, &frmMain::VersionInfoRequested, this,
          [] { throw std::runtime_error("fault while showing the version"); });
  calculator_->findChild<QPushButton*>("cmdAbout")->click();
  QCOMPARE(boxes_->Requests.size(), 1);
  QCOMPARE(boxes_->Requests[0].Title, u"ｴﾗｰの通知"_s);
  // The line break in the expected text pins the end of the source name, so a longer name would
  // not match.
  QVERIFY(boxes_->Requests[0].Prompt.contains(u"ｴﾗｰ発生元 : frmMain.cmdAbout_Click\r\n"_s));
  // The box was expected; left in place it would fail cleanup.
  boxes_->Requests.clear();
}

QTEST_MAIN(tst_ShowVersionInfo)
#include "tst_ShowVersionInfo.moc"
