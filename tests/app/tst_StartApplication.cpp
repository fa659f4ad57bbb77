// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// What the program sets up before its event loop, seen from inside a program started the same
// way: the application object, the executable's place, the fonts and icon, the number signs,
// Qt's Japanese texts and the calculator with its version button connected.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <memory>

#include "ExpectedDesktop.h"
#include "FaultyObject.h"
#include "GermanNumberSigns.h"
#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "RecordingTerminator.h"
#include "app/StartApplication.h"
#include "forms/frmMain.h"
#include "platform/gui/errors/Application.h"
#include "platform/gui/look/Fonts.h"
#include "platform/gui/services/Forms.h"
#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/runtime/AppInfo.h"
#include "platform/runtime/NumberText.h"

using namespace Qt::StringLiterals;

using testing_support::ModalAnswer;
using testing_support::RecordingMessageBox;
using testing_support::RecordingTerminator;

namespace {

frmMain* Calculator() { return gui::FindForm<frmMain>(); }

}  // namespace

class tst_StartApplication : public QObject {
  Q_OBJECT

 public:
  tst_StartApplication(RecordingMessageBox& boxes, RecordingTerminator& terminator)
      : boxes_(boxes), terminator_(terminator) {}

 private slots:
  void initTestCase();
  void showsTheCalculatorWithoutAnyMessage();
  void recordsWhereTheExecutableLives();
  void readsTheUsersNumberSigns();
  void speaksJapaneseInQtsOwnButtons();
  void givesMessageBoxesTheWindowsFontAndIcon();
  void staysLeftToRightUnderReverse();
  void keepsTheDesignFontOnceTheLoopRuns();
  void keepsTheDesignFontWhenTheThemeChangesIt();
#ifdef _WIN32
  void drawsInWindowsVisualStyles();
#endif
  void connectsTheVersionButtonToTheDialog();
  void reportsAnErrorThatEscapesAHandler();
  void cleanupTestCase();

 private:
  void CheckTheDesignFont();

  RecordingMessageBox& boxes_;
  RecordingTerminator& terminator_;
};

void tst_StartApplication::initTestCase() {
  // A run under a platform theme says what its theme must give (see CMakeLists.txt).
  const QString unmet = testing_support::UnmetDesktopExpectations();
  QVERIFY2(unmet.isEmpty(), qPrintable(unmet));
}

void tst_StartApplication::showsTheCalculatorWithoutAnyMessage() {
  QVERIFY(boxes_.Requests.isEmpty());
  QVERIFY(terminator_.ExitCodes.isEmpty());
  frmMain* calculator = Calculator();
  QVERIFY(calculator != nullptr);
  QVERIFY(calculator->isVisible());
}

void tst_StartApplication::recordsWhereTheExecutableLives() {
  const QFileInfo self(QCoreApplication::applicationFilePath());
  const runtime::AppInfo& app = runtime::App();
  QCOMPARE(QString::fromStdU16String(app.Path), QDir::toNativeSeparators(self.absolutePath()));
  QCOMPARE(QString::fromStdU16String(app.ExeName), u"tst_StartApplication"_s);
  QCOMPARE(QString::fromStdU16String(app.HelpFile),
           QDir::toNativeSeparators(self.absolutePath() + u"/tst_StartApplication.hlp"_s));
}

void tst_StartApplication::readsTheUsersNumberSigns() {
  // The user has German number signs: see main() below.
  QCOMPARE(QChar(runtime::UserNumberSigns().Decimal), QChar(u','));
  QCOMPARE(QChar(runtime::UserNumberSigns().Grouping), QChar(u'.'));
}

void tst_StartApplication::speaksJapaneseInQtsOwnButtons() {
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), u"はい(&Y)"_s);
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), u"いいえ(&N)"_s);
}

void tst_StartApplication::givesMessageBoxesTheWindowsFontAndIcon() {
  QCOMPARE(QApplication::font().family(), Calculator()->font().family());
  QCOMPARE(QApplication::font().pointSizeF(), 9.0);
  QVERIFY(!QApplication::windowIcon().isNull());
}

void tst_StartApplication::staysLeftToRightUnderReverse() {
  // Started with -reverse: see main() below.
  QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
  QCOMPARE(Calculator()->layoutDirection(), Qt::LeftToRight);
}

void tst_StartApplication::keepsTheDesignFontOnceTheLoopRuns() {
  // A platform theme such as qt6ct sets its font once events are processed (the suite runs
  // again under qt6ct with a font of its own: see CMakeLists.txt).
  QTest::qWait(50);
  CheckTheDesignFont();
}

void tst_StartApplication::keepsTheDesignFontWhenTheThemeChangesIt() {
  // What a desktop does when the user changes its font: the application's font, and fonts of
  // their own for labels and buttons.
  QApplication::setFont(QFont(u"DejaVu Sans"_s, 12));
  QApplication::setFont(QFont(u"DejaVu Sans"_s, 12), "QLabel");
  QApplication::setFont(QFont(u"DejaVu Sans"_s, 12), "QPushButton");
  CheckTheDesignFont();
}

void tst_StartApplication::CheckTheDesignFont() {
  const QString gothic = QFontInfo(gui::DefaultFormFont()).family();
  QCOMPARE(QFontInfo(QApplication::font()).family(), gothic);
  QCOMPARE(QApplication::font().pointSizeF(), 9.0);
  QCOMPARE(QFontInfo(Calculator()->findChild<QPushButton*>("cmdAbout")->font()).family(), gothic);

  QString face;
  qreal size = 0;
  const ModalAnswer answer([&](QWidget& modal) {
    const auto* text = modal.findChild<QLabel*>(u"qt_msgbox_label"_s);
    face = QFontInfo(text->font()).family();
    size = text->font().pointSizeF();
    QTest::keyClick(&modal, Qt::Key_Return);
  });
  gui::MessageBoxPresenter::Platform().Present({u"割る数を入力してください。"_s, 16, u"ｴﾗｰ1"_s});
  QCOMPARE(answer.Failure(), QString());
  qInfo("the box's face: %s, %g pt", qUtf8Printable(face), size);
  QCOMPARE(face, gothic);
  QCOMPARE(size, 9.0);
}
#ifdef _WIN32
// Also where Qt would choose its windows11 style: the suite runs this again with Wine saying
// that it is Windows 11.
void tst_StartApplication::drawsInWindowsVisualStyles() {
  if (qEnvironmentVariable("VELTANO_WINDOWS_VERSION") == u"win11"_s) {
    QVERIFY(QOperatingSystemVersion::current() >= QOperatingSystemVersion::Windows11);
  }
  QCOMPARE(QApplication::style()->name(), u"windowsvista"_s);
  // The style is chosen for Qt alone: the programs Veltano starts do not inherit the choice.
  QVERIFY(!qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"));
}
#endif

void tst_StartApplication::connectsTheVersionButtonToTheDialog() {
  QString caption;
  const ModalAnswer answer([&](QWidget& modal) {
    caption = modal.windowTitle();
    QTest::keyClick(&modal, Qt::Key_Escape);
  });
  Calculator()->findChild<QPushButton*>("cmdAbout")->click();
  QCOMPARE(answer.Failure(), QString());
  QCOMPARE(caption, u"Veltano のﾊﾞｰｼﾞｮﾝ情報"_s);
}

void tst_StartApplication::reportsAnErrorThatEscapesAHandler() {
  testing_support::FaultyObject faulty;
  QEvent user(QEvent::User);
  QCoreApplication::sendEvent(&faulty, &user);
  QCOMPARE(boxes_.Requests.size(), 1);
  QCOMPARE(boxes_.Requests[0].Prompt, u"実行時エラー '51':\r\n\r\n内部エラーです。"_s);
  QCOMPARE(terminator_.ExitCodes, QList<int>{1});
}

void tst_StartApplication::cleanupTestCase() { delete Calculator(); }

// German number signs show that they were read from the user's settings.
int main(int argc, char** argv) {
  const testing_support::GermanNumberSigns german;
  RecordingMessageBox boxes;
  RecordingTerminator terminator;
  // The program is started with -reverse, which asks Qt for right to left; the test's own
  // arguments are QtTest's.
  char reverse[] = "-reverse";
  char* programArgv[] = {argv[0], reverse, nullptr};
  int programArgc = 2;
  const std::unique_ptr<gui::Application> app = StartApplication(programArgc, programArgv);
  tst_StartApplication test(boxes, terminator);
  return QTest::qExec(&test, argc, argv);
}

#include "tst_StartApplication.moc"
