// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "AllocationLimit.h"
#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "RecordingTerminator.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmSplash.h"
#include "modules/Module1.h"
#include "modules/basLib.h"
#include "platform/gui/errors/UntrappedError.h"
#include "platform/gui/services/Forms.h"
#include "platform/gui/widgets/AutoSizeLabel.h"
#include "platform/gui/widgets/Shape.h"
#include "platform/runtime/AppInfo.h"

using namespace Qt::StringLiterals;

using testing_support::AllocationLimit;
using testing_support::ModalAnswer;
using testing_support::RecordingMessageBox;
using testing_support::RecordingTerminator;

namespace {

// Notes, in order, what the start-up does that a user could see.
class StartupWatcher final : public QObject {
 public:
  // Holds only changes: an entry equal to the one just before it is dropped, so a test can compare
  // the whole list however often a window repaints.
  QStringList Seen;

 protected:
  // Installed on the application, this sees the events of every object, so it sorts them by the
  // receiver's class first. A form still under construction already counts as frmMain once its own
  // constructor body runs, which is how the children it adds there are noticed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* splash = qobject_cast<frmSplash*>(watched);
    const bool isMain = watched->inherits("frmMain");
    if (splash != nullptr && event->type() == QEvent::Paint) {
      // How start-up asks for it: the title at 12 point, no progress bar.
      Note(u"splash painted: title at %1 pt, progress bar %2"_s
               .arg(splash->lblAppTitle->font().pointSizeF())
               .arg(splash->shpLoadingMax->isVisible() ? u"shown"_s : u"hidden"_s));
    } else if (isMain && event->type() == QEvent::ChildAdded) {
      // Each control added to the form sends ChildAdded; Note folds an unbroken run of them into
      // one entry.
      Note(u"main loading"_s);
    } else if (isMain && event->type() == QEvent::Show) {
      // The splash is looked up at the moment the main form is shown, so the entry records whether
      // it was closed before or after that.
      Note(gui::FindForm<frmSplash>() == nullptr ? u"main shown, splash gone"_s
                                                 : u"main shown, splash still there"_s);
    }
    // False lets the event go on to its receiver; true would swallow it and change the start-up
    // being watched.
    return false;
  }

 private:
  // Compares with the last entry only: A, A, B gives A, B, but A, B, A stays three entries, so a
  // splash painted again after loading began would show up.
  void Note(const QString& what) {
    if (Seen.isEmpty() || Seen.back() != what) {
      Seen << what;
    }
  }
};

}  // namespace

class tst_Startup : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void joinsTheHelpFilePath_data();
  void joinsTheHelpFilePath();
  void setHelpFileUsesTheExecutable();
  void anErrorInSetHelpFileReachesTheReport();
  void splashShowsTitleVersionAndCopyright();
  void splashIsCentredOnTheScreen();
  void splashPlacesEachControl_data();
  void splashPlacesEachControl();
  void splashFonts();
  void splashProgressBar_data();
  void splashProgressBar();
  void splashTitleFontSize_data();
  void splashTitleFontSize();
  void mainPaintsTheSplashBeforeLoadingTheCalculator();
  void mainConnectsTheVersionButtonToTheDialog();
  void missingBitmapEndsInTheRuntimeErrorBox();

 private:
  // Both recorders live for one test run: made in init, dropped in cleanup.
  std::unique_ptr<RecordingMessageBox> boxes_;
  std::unique_ptr<RecordingTerminator> terminator_;
};

// Qt Test calls this before every test function and again for each data row, so no row sees the
// boxes or exit codes of another.
void tst_Startup::init() {
  boxes_ = std::make_unique<RecordingMessageBox>();
  terminator_ = std::make_unique<RecordingTerminator>();
}

void tst_Startup::cleanup() {
  // Runs after tests that never showed a splash as well, so it has to cope with none being open.
  basLib::CloseSplash();
  // Deleting null does nothing, so tests that never loaded the main form pass through here too.
  delete gui::FindForm<frmMain>();
  // A box nobody expected fails the test. A test that does expect one must clear Requests itself
  // before it ends.
  QVERIFY(boxes_->Requests.isEmpty());
  boxes_.reset();
  terminator_.reset();
}

// The two root rows end in a separator already, and it must not be doubled: "/" and "veltano" give
// "/veltano.hlp", not "//veltano.hlp".
void tst_Startup::joinsTheHelpFilePath_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("exeName");
  QTest::addColumn<QChar>("separator");
  QTest::addColumn<QString>("helpFile");
  // clang-format off
  QTest::newRow("unix directory") << "/usr/bin" << "veltano" << QChar('/') << "/usr/bin/veltano.hlp";
  QTest::newRow("unix root") << "/" << "veltano" << QChar('/') << "/veltano.hlp";
  QTest::newRow("windows directory") << "C:\\Program Files\\Veltano" << "VELTANO" << QChar('\\') << "C:\\Program Files\\Veltano\\VELTANO.hlp";
  QTest::newRow("drive root") << "C:\\" << "VELTANO" << QChar('\\') << "C:\\VELTANO.hlp";
  // clang-format on
}

void tst_Startup::joinsTheHelpFilePath() {
  QFETCH(QString, path);
  QFETCH(QString, exeName);
  QFETCH(QChar, separator);
  QFETCH(QString, helpFile);
  // The separator is an argument, so the Windows rows are checked on every platform.
  QCOMPARE(QString::fromStdU16String(basLib::HelpFilePath(
               path.toStdU16String(), exeName.toStdU16String(), separator.unicode())),
           helpFile);
}

void tst_Startup::setHelpFileUsesTheExecutable() {
  // The platform's own separator joins the executable's directory and name.
#ifdef _WIN32
  runtime::SetExecutablePath(u"C:\\Program Files\\Veltano\\veltano.exe");
  // The executable's ".exe" is dropped before ".hlp" is added.
  const QString expected = u"C:\\Program Files\\Veltano\\veltano.hlp"_s;
#else
  runtime::SetExecutablePath(u"/opt/veltano/bin/veltano");
  const QString expected = u"/opt/veltano/bin/veltano.hlp"_s;
#endif
  basLib::SetHelpFile();
  QCOMPARE(QString::fromStdU16String(runtime::App().HelpFile), expected);
}

void tst_Startup::anErrorInSetHelpFileReachesTheReport() {
  // Memory runs out while the name is put together.
  runtime::App().Path = std::u16string(1000, u'd');
  // A marker value: finding it unchanged at the end shows that the failed call stored nothing, not
  // even part of a name.
  runtime::App().HelpFile = u"before";
  {
    AllocationLimit limit(1024);
    // The limit is lifted as soon as the box is asked for, so that recording the request does not
    // itself run out of memory.
    boxes_->OnPresent = [&limit](const gui::MessageBoxRequest&) { limit.Lift(); };
    basLib::SetHelpFile();
  }
  QCOMPARE(boxes_->Requests.size(), 1);
  QCOMPARE(boxes_->Requests[0].Title, u"ｴﾗｰの通知"_s);
  QVERIFY(boxes_->Requests[0].Prompt.contains(u"ｴﾗｰ発生元 : basLib.SetHelpFile\r\n"_s));
  QCOMPARE(QString::fromStdU16String(runtime::App().HelpFile), u"before"_s);
  // The expected box is taken off the list, or cleanup would fail the test.
  boxes_->Requests.clear();
}

void tst_Startup::splashShowsTitleVersionAndCopyright() {
  // The first argument is the progress maximum, where 0 means no bar; the second is the title's
  // point size.
  basLib::ShowSplash(0, 12);
  auto* splash = gui::FindForm<frmSplash>();
  QVERIFY(splash != nullptr);
  QVERIFY(splash->isVisible());
  QCOMPARE(splash->lblAppTitle->text(), u"Veltano"_s);
  QCOMPARE(splash->lblVersion->text(), u"Ver.1.1.2"_s);
  QCOMPARE(splash->lblCopyright->text(), QString::fromStdU16String(runtime::App().LegalCopyright));
  QCOMPARE(splash->imgSplash->pixmap().size(), QSize(117, 201));
  // The picture is 201 pixels high and sits at the top of a window 200 high, so its last row falls
  // outside.
  QCOMPARE(splash->imgSplash->size(), QSize(117, 201));
  QCOMPARE(splash->imgSplash->pixmap().depth(), 32);  // 24-bit BMP, as Qt holds it
  QVERIFY(splash->windowTitle().isEmpty());
  QVERIFY(!splash->windowFlags().testFlag(Qt::WindowTitleHint));
  QCOMPARE(splash->size(), QSize(331, 200));
  QCOMPARE(splash->palette().color(QPalette::Window), QColor(Qt::white));
  for (QWidget* child : splash->findChildren<QWidget*>()) {
    QCOMPARE(child->focusPolicy(), Qt::NoFocus);
  }

  basLib::CloseSplash();
  QVERIFY(gui::FindForm<frmSplash>() == nullptr);
}

void tst_Startup::splashIsCentredOnTheScreen() {
  basLib::ShowSplash(0, 12);
  auto* splash = gui::FindForm<frmSplash>();
  QVERIFY(splash != nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // QRect rounds its centre to whole pixels. On a 1920 by 1080 area at the origin the centre is
  // (959, 539), and a 331 by 200 window placed at (794, 440) has that same centre.
  QCOMPARE(splash->geometry().center(), screen.center());
}

void tst_Startup::splashPlacesEachControl_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QPoint>("topLeft");
  // clang-format off
  QTest::newRow("version")              << "lblVersion"    << QPoint(256, 112);
  QTest::newRow("progress frame")       << "shpLoadingMax" << QPoint(136, 152);
  QTest::newRow("copyright")            << "lblCopyright"  << QPoint(136, 168);
  QTest::newRow("picture")              << "imgSplash"     << QPoint(0, 0);
  QTest::newRow("title")                << "lblAppTitle"   << QPoint(144, 64);
  // Same corner as the frame: the filled part lies over it and grows from its left edge.
  QTest::newRow("progress filled part") << "shpLoadingNow" << QPoint(136, 152);
  // clang-format on
}

void tst_Startup::splashPlacesEachControl() {
  QFETCH(QString, name);
  QFETCH(QPoint, topLeft);
  // Built directly rather than through ShowSplash, so the positions are those of the design,
  // before any argument changes the form.
  frmSplash splash;
  auto* control = splash.findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->pos(), topLeft);
}

void tst_Startup::splashFonts() {
  frmSplash splash;
  QCOMPARE(splash.lblVersion->font().pointSizeF(), 12.0);
  QVERIFY(!splash.lblVersion->font().bold());
  // 15.75 points is 21 pixels at 96 dpi (15.75 * 96 / 72).
  QCOMPARE(splash.lblAppTitle->font().pointSizeF(), 15.75);
  QVERIFY(splash.lblAppTitle->font().bold());
  QCOMPARE(splash.shpLoadingMax->size(), QSize(185, 9));
  QCOMPARE(splash.shpLoadingNow->size(), QSize(81, 9));
  // Later controls lie on top of earlier ones.
  const QObjectList order = splash.children();
  // Qt keeps children in the order they were added and draws later siblings over earlier ones, so
  // the index stands for the stacking order.
  QCOMPARE(order.indexOf(splash.lblVersion), 0);
  QCOMPARE(order.indexOf(splash.shpLoadingNow), 5);
}

void tst_Startup::splashProgressBar_data() {
  QTest::addColumn<int>("loadingMax");
  QTest::addColumn<bool>("visible");
  QTest::newRow("not asked for") << 0 << false;
  QTest::newRow("maximum 100") << 100 << true;
  // Anything but 0 shows the bar; a test for "greater than 0" would fail this row.
  QTest::newRow("negative maximum") << -5 << true;
}

void tst_Startup::splashProgressBar() {
  QFETCH(int, loadingMax);
  QFETCH(bool, visible);
  basLib::ShowSplash(static_cast<std::int16_t>(loadingMax), 0);
  auto* splash = gui::FindForm<frmSplash>();
  QVERIFY(splash != nullptr);
  QCOMPARE(splash->shpLoadingMax->isVisible(), visible);
  QCOMPARE(splash->shpLoadingNow->isVisible(), visible);
  QCOMPARE(splash->LoadingMaxValue, visible ? loadingMax : 0);
  // Asking for a bar empties the filled part to width 0; otherwise it keeps its design width of
  // 81.
  QCOMPARE(splash->shpLoadingNow->width(), visible ? 0 : 81);
}

void tst_Startup::splashTitleFontSize_data() {
  QTest::addColumn<int>("titleFontSize");
  QTest::addColumn<double>("pointSize");
  QTest::newRow("0 keeps the design size") << 0 << 15.75;
  QTest::newRow("12 as start-up asks") << 12 << 12.0;
}

void tst_Startup::splashTitleFontSize() {
  QFETCH(int, titleFontSize);
  QFETCH(double, pointSize);
  basLib::ShowSplash(0, static_cast<std::int16_t>(titleFontSize));
  auto* splash = gui::FindForm<frmSplash>();
  QVERIFY(splash != nullptr);
  QCOMPARE(splash->lblAppTitle->font().pointSizeF(), pointSize);
  QVERIFY(splash->lblAppTitle->font().bold());
  // The title is exactly as large as its caption at that size.
  QCOMPARE(splash->lblAppTitle->size(), splash->lblAppTitle->sizeHint());
}

void tst_Startup::mainPaintsTheSplashBeforeLoadingTheCalculator() {
  // Emptied first, so that a name found afterwards must come from this call of Main.
  runtime::App().HelpFile.clear();
  StartupWatcher watcher;
  // The filter goes on the application because the forms to be watched do not exist until Main
  // creates them.
  qApp->installEventFilter(&watcher);
  Module1::Main();
  qApp->removeEventFilter(&watcher);

  QCOMPARE(watcher.Seen, (QStringList{u"splash painted: title at 12 pt, progress bar hidden"_s,
                                      u"main loading"_s, u"main shown, splash gone"_s}));
  // Main recorded the help file first (its name is the business of the tests above).
  QVERIFY(!runtime::App().HelpFile.empty());
  auto* calculator = gui::FindForm<frmMain>();
  QVERIFY(calculator != nullptr);
  QVERIFY(calculator->isVisible());
}

void tst_Startup::mainConnectsTheVersionButtonToTheDialog() {
  Module1::Main();
  auto* calculator = gui::FindForm<frmMain>();
  QVERIFY(calculator != nullptr);
  QString caption;
  // Must be set up before the click: the dialog is modal, so click() returns only after Escape has
  // closed it.
  const ModalAnswer answer([&](QWidget& modal) {
    caption = modal.windowTitle();
    QTest::keyClick(&modal, Qt::Key_Escape);
  });
  calculator->findChild<QPushButton*>("cmdAbout")->click();
  QCOMPARE(answer.Failure(), QString());
  QCOMPARE(caption, u"Veltano のﾊﾞｰｼﾞｮﾝ情報"_s);
}

void tst_Startup::missingBitmapEndsInTheRuntimeErrorBox() {
  // Unregisters the compiled-in resources, so the splash's bitmap cannot be found when Main runs.
  Q_CLEANUP_RESOURCE(veltano_resources);
  gui::RunUntrapped(Module1::Main);
  // Restored before the first check, because a failing QCOMPARE returns at once and would leave
  // later tests without resources.
  Q_INIT_RESOURCE(veltano_resources);

  QCOMPARE(boxes_->Requests.size(), 1);
  QCOMPARE(boxes_->Requests[0].Flags, 16);
  QCOMPARE(boxes_->Requests[0].Title, u"Veltano"_s);
  QCOMPARE(boxes_->Requests[0].Prompt,
           u"実行時エラー '326':\r\n\r\n指定されたリソースが見つかりません。"_s);
  // The exit is recorded instead of carried out, which is why the test is still running to check
  // it.
  QCOMPARE(terminator_->ExitCodes, QList<int>{1});
  // The calculator never loaded.
  QVERIFY(gui::FindForm<frmMain>() == nullptr);
  boxes_->Requests.clear();
}

QTEST_MAIN(tst_Startup)
#include "tst_Startup.moc"
