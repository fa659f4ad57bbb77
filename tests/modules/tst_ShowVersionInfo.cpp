#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "Recorders.h"
#include "forms/SharedRoutines.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "modules/basLib.h"

using testing_support::RecordingMessageBox;
using testing_support::RecordingTerminator;

namespace {

struct Shown {
  QString Caption, Title, Version, Description, CreateDate, UpdateDate, Summary, Copyright;
  bool Icon = false;
  bool Modal = false;
  QString Focus;  // object name of the focused control
};

}  // namespace

class tst_ShowVersionInfo : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void showsTheCalculatorsHistory();
  void aDescriptionReplacesTheProductDescription();
  void showsTheSameAfterReopening();
  void blocksTheCalculatorWhileOpen();

 private:
  // Opens the dialog from the calculator's button; while it is open, reads it, then closes
  // it by pressing Escape.
  Shown OpenFromTheCalculator(const std::function<void(frmAbout&)>& whileOpen = {});

  frmMain* calculator_ = nullptr;
  std::unique_ptr<RecordingMessageBox> boxes_;
  std::unique_ptr<RecordingTerminator> terminator_;
};

void tst_ShowVersionInfo::init() {
  boxes_ = std::make_unique<RecordingMessageBox>();
  terminator_ = std::make_unique<RecordingTerminator>();
  InstallSharedRoutines({basLib::ShowErrorReport, basLib::ShowVersionInfo});
  calculator_ = new frmMain();
  calculator_->show();
  QVERIFY(QTest::qWaitForWindowActive(calculator_));
}

void tst_ShowVersionInfo::cleanup() {
  delete calculator_;
  InstallSharedRoutines({});
  QVERIFY(boxes_->Requests.isEmpty());
  boxes_.reset();
  terminator_.reset();
}

Shown tst_ShowVersionInfo::OpenFromTheCalculator(const std::function<void(frmAbout&)>& whileOpen) {
  Shown shown;
  QTimer::singleShot(0, this, [&] {
    auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
    if (about == nullptr || !QTest::qWaitFor([about] {
          return QApplication::focusWidget() != nullptr &&
                 QApplication::focusWidget()->window() == about;
        })) {
      return;
    }
    shown = {about->windowTitle(),
             about->txtTitle->text(),
             about->txtVersion->text(),
             about->txtDescription->toPlainText(),
             about->txtCreateDate->text(),
             about->txtUpdateDate->text(),
             about->txtVersionUp->toPlainText(),
             about->lblCopyright->text(),
             !about->imgIcon->pixmap().isNull(),
             about->windowModality() == Qt::ApplicationModal,
             QApplication::focusWidget()->objectName()};
    if (whileOpen) {
      whileOpen(*about);
    }
    QTest::keyClick(about, Qt::Key_Escape);
  });
  calculator_->findChild<QPushButton*>("cmdAbout")->click();
  return shown;
}

void tst_ShowVersionInfo::showsTheCalculatorsHistory() {
  const Shown shown = OpenFromTheCalculator();
  QCOMPARE(shown.Caption, u"Veltano のﾊﾞｰｼﾞｮﾝ情報"_qs);
  QCOMPARE(shown.Title, u"Veltano"_qs);
  QCOMPARE(shown.Version, u"ﾊﾞｰｼﾞｮﾝ 1.1.2"_qs);
  QCOMPARE(shown.Description, u"割り算をして、その余りを独自の方法で求めます。"_qs);
  QCOMPARE(shown.CreateDate, u"不明"_qs);
  QCOMPARE(shown.UpdateDate, u"2003/01/29/木"_qs);
  QCOMPARE(shown.Summary,
           u"ActiveXｺﾝﾄﾛｰﾙ各種を不要に。\n"
           u"ﾒﾆｭｰﾊﾞｰを廃止し、ﾊﾞｰｼﾞｮﾝ情報をﾎﾞﾀﾝ操作による表示に。ﾍﾙﾌﾟを廃止。"_qs);
  QCOMPARE(shown.Copyright, u"© 2003-2026 Veltano"_qs);
  QVERIFY(shown.Icon);
  QVERIFY(shown.Modal);
  QCOMPARE(shown.Focus, u"txtVersionUp"_qs);
  // Closed again, and gone.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QVERIFY(calculator_->findChild<frmAbout*>() == nullptr);
}

void tst_ShowVersionInfo::aDescriptionReplacesTheProductDescription() {
  Shown shown;
  QTimer::singleShot(0, this, [&] {
    auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
    QVERIFY(about != nullptr);
    shown.Description = about->txtDescription->toPlainText();
    QTest::keyClick(about, Qt::Key_Return);
  });
  basLib::ShowVersionInfo(u"2026/12/20"_qs, u"2026/12/20"_qs, u"概要"_qs, QPixmap(),
                          u"別の説明"_qs);
  QCOMPARE(shown.Description, u"別の説明"_qs);
}

void tst_ShowVersionInfo::showsTheSameAfterReopening() {
  const Shown first = OpenFromTheCalculator([](frmAbout& about) {
    // A user scribbling on the dialog changes nothing for the next opening.
    about.txtVersionUp->setPlainText(u"changed"_qs);
    about.txtTitle->setText(u"changed"_qs);
  });
  const Shown second = OpenFromTheCalculator();
  QCOMPARE(second.Summary, first.Summary);
  QCOMPARE(second.Title, u"Veltano"_qs);
  QCOMPARE(second.Description, first.Description);
  QCOMPARE(second.UpdateDate, first.UpdateDate);
}

void tst_ShowVersionInfo::blocksTheCalculatorWhileOpen() {
  QString resultWhileOpen = u"unset"_qs;
  calculator_->findChild<QLineEdit*>("txtWa")->setText(u"7"_qs);
  calculator_->findChild<QLineEdit*>("txtWr")->setText(u"2"_qs);
  OpenFromTheCalculator([&](frmAbout&) {
    // A click as the window system delivers it, where the user would click "=".
    auto* equals = calculator_->findChild<QPushButton*>("cmdKe");
    QTest::mouseClick(calculator_->windowHandle(), Qt::LeftButton, {},
                      equals->mapTo(calculator_, equals->rect().center()));
    resultWhileOpen = calculator_->findChild<QLabel*>("lblA")->text();
  });
  QCOMPARE(resultWhileOpen, QString());
  // The same click once the dialog is closed.
  auto* equals = calculator_->findChild<QPushButton*>("cmdKe");
  calculator_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(calculator_));
  QTest::mouseClick(calculator_->windowHandle(), Qt::LeftButton, {},
                    equals->mapTo(calculator_, equals->rect().center()));
  QCOMPARE(calculator_->findChild<QLabel*>("lblA")->text(), u"3...1"_qs);
}

QTEST_MAIN(tst_ShowVersionInfo)
#include "tst_ShowVersionInfo.moc"
