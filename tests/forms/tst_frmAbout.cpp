// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

#include "FakeFileSystem.h"
#include "FakeLauncher.h"
#include "FakeRegistry.h"
#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "ScopedService.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "platform/gui/widgets/AutoSizeLabel.h"

using namespace Qt::StringLiterals;

using testing_support::FakeFileSystem;
using testing_support::FakeLauncher;
using testing_support::FakeRegistry;
using testing_support::ModalAnswer;
using testing_support::RecordingMessageBox;

namespace {

// The two places StartSysInfo() looks in, in this order: the value PATH of the first key is the
// tool's full path, and the value MSINFO of the second is the folder that holds it.
const QString kToolPathKey = u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s;
const QString kToolFolderKey = u"SOFTWARE\\Microsoft\\Shared Tools Location"_s;
const QString kUnavailable = u"現時点ではｼｽﾃﾑ情報を使用できません"_s;

// What a box shown on screen belongs to and where it stands.
struct ShownBox {
  // The pointers refer to the windows behind the box, which outlive it. They stay null when no
  // message box came up, so a comparison with the expected owner then fails.
  QWidget* Owner = nullptr;
  QWindow* TransientParent = nullptr;
  QPoint Centre;
};

// Shows the unavailable message from the dialog with the platform's own box, and reports the
// box as it stood before OK was pressed.
ShownBox UnavailableBoxFrom(frmAbout& dialog, QString& failure) {
  ShownBox shown;
  // This has to stand before StartSysInfo() is called: the platform's box holds that call until it
  // is answered, so the answer must come from inside it.
  const ModalAnswer press([&](QWidget& modal) {
    if (qobject_cast<QMessageBox*>(&modal) != nullptr) {
      // Read before the key press, because the box is on its way out once Return has reached it.
      shown = {modal.parentWidget(), modal.windowHandle()->transientParent(),
               modal.frameGeometry().center()};
    }
    // Return goes to whatever modal window appears, so an unexpected one is answered too and the
    // call can go on; only a message box is recorded.
    QTest::keyClick(&modal, Qt::Key_Return);
  });
  dialog.StartSysInfo();
  failure = press.Failure();
  return shown;
}

// As X11 has it for a moment after a box has closed, until the window manager hands the
// activation back.
void NoWindowActive() {
  // Activations still queued are handled first; delivered later, they could make a window active
  // again after the call below.
  QCoreApplication::processEvents();
  // Qt 6.7 renamed the call that tells which window has the focus.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
  QWindowSystemInterface::handleFocusWindowChanged<QWindowSystemInterface::SynchronousDelivery>(
      nullptr);
#else
  QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
      nullptr);
#endif
}

}  // namespace

// Qt Test calls init() before and cleanup() after each slot, and each data row, so every case
// starts with a new dialog and empty fakes. The dialog is handed none of the fakes, yet its
// registry reads, launches and messages land in them.
class tst_frmAbout : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void readsOneValue_data();
  void readsOneValue();
  void failsWithoutTouchingAnUnopenedKey();
  void leavesTheValueForAnUnsupportedType();
  void aFaultWhileReadingReachesTheReport();
  void startsTheToolFromTheFirstPlaceThatHasIt_data();
  void startsTheToolFromTheFirstPlaceThatHasIt();
  void saysUnavailableWhenTheToolCannotStart();
  void aBoxFromTheDialogBelongsToTheDialog();

  void placesEachControl_data();
  void placesEachControl();
  void isAFixedDialogAtItsOwnPlace();
  void theDescriptionStartsWhereTheFieldsAboveDo();
  void opensWithFocusInTheSummaryAndTabsInOrder();
  void accessKeysMoveAndPress();
  void namesEachFieldForScreenReaders_data();
  void namesEachFieldForScreenReaders();
  void buttonsSpeakPlainlyAndOkCarriesTheDisclaimer();
  void closes_data();
  void closes();

 private:
  // Counts the error reports among the recorded boxes, as opposed to the dialog's own messages.
  int Reports() const;

  std::unique_ptr<FakeRegistry> registry_;
  std::unique_ptr<FakeFileSystem> files_;
  std::unique_ptr<FakeLauncher> launcher_;
  std::unique_ptr<RecordingMessageBox> boxes_;
  // Declared last so that it is destroyed first: the dialog must not outlive the services it uses.
  std::unique_ptr<frmAbout> about_;
};

// The dialog is made last, when all the fakes it may call are there.
void tst_frmAbout::init() {
  registry_ = std::make_unique<FakeRegistry>();
  files_ = std::make_unique<FakeFileSystem>();
  launcher_ = std::make_unique<FakeLauncher>();
  boxes_ = std::make_unique<RecordingMessageBox>();
  about_ = std::make_unique<frmAbout>();
}

void tst_frmAbout::cleanup() {
  // The dialog goes before the checks, so whatever its destruction does is counted as well, and
  // while the fakes still exist.
  about_.reset();
  // Holds for every test: one that provokes a report on purpose has to clear the recorded requests
  // before it ends.
  QCOMPARE(Reports(), 0);
  QCOMPARE(registry_->OpenKeys, 0);  // every key that was opened was closed
  boxes_.reset();
  launcher_.reset();
  files_.reset();
  registry_.reset();
}

int tst_frmAbout::Reports() const {
  int reports = 0;
  for (const gui::MessageBoxRequest& request : boxes_->Requests) {
    // Recognised by the whole title; the unavailable message carries the title Veltano and is not
    // counted.
    reports += request.Title == u"ｴﾗｰの通知"_s ? 1 : 0;
  }
  return reports;
}

void tst_frmAbout::readsOneValue_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QByteArray>("data");
  // What GetKeyValue() returns: -1 when the value was read, 0 when it was not.
  QTest::addColumn<int>("result");
  QTest::addColumn<QString>("value");
  // clang-format off
  QTest::newRow("text with its NUL")           << 1 << QByteArray("C:\\Tools\\msinfo32.exe", 22) << -1 << u"C:\\Tools\\msinfo32.exe"_s;
  // A registry text need not end in a NUL, so the last character may be cut off only if it is one.
  QTest::newRow("text without NUL")            << 1 << QByteArray("C:\\Tools")                   << -1 << u"C:\\Tools"_s;
  // An empty value is still a value that was read: the result is -1, unlike that for a missing
  // one.
  QTest::newRow("no bytes")                    << 1 << QByteArray()                              << -1 << QString();
  QTest::newRow("only a NUL")                  << 1 << QByteArray("\0", 1)                       << -1 << QString();
#ifdef _WIN32
  QTest::newRow("Japanese in code page 932")   << 1 << QByteArray("/opt/\x83\x63\x81\x5b\x83\x8b\0", 12) << -1 << u"/opt/ツール"_s;
#else
  // The length counts bytes: 5 for /opt/, 3 for each of the three characters and 1 for the NUL
  // make 15. Change it along with the text.
  QTest::newRow("Japanese in UTF-8")           << 1 << QByteArray("/opt/ツール\0", 15)           << -1 << u"/opt/ツール"_s;
#endif
  // 1023 letters and the NUL make exactly 1024 bytes, the most that can be read. The next row is
  // one byte longer, and there the call fails and empties the value.
  QTest::newRow("1024 bytes fit the buffer")   << 1 << QByteArray(1023, 'a') + '\0'              << -1 << QString(1023, u'a');
  QTest::newRow("1025 bytes do not")           << 1 << QByteArray(1024, 'a') + '\0'              <<  0 << QString();
  // The lowest byte comes first: 0x27 * 256 + 0x10 = 9984 + 16 = 10000.
  QTest::newRow("DWORD 10000")                 << 4 << QByteArray("\x10\x27\x00\x00", 4)         << -1 << u"10000"_s;
  // 0x01000001 is 16777217. Handling the bytes as text that ends at the first zero would lose the
  // high byte.
  QTest::newRow("DWORD with zero bytes inside") << 4 << QByteArray("\x01\x00\x00\x01", 4)        << -1 << u"16777217"_s;
  // The number is unsigned; read as signed, it would come out as -1.
  QTest::newRow("largest DWORD")               << 4 << QByteArray("\xff\xff\xff\xff", 4)         << -1 << u"4294967295"_s;
  // clang-format on
}

void tst_frmAbout::readsOneValue() {
  QFETCH(int, type);
  QFETCH(QByteArray, data);
  QFETCH(int, result);
  QFETCH(QString, value);
  registry_->SetValue(kToolPathKey, u"PATH"_s,
                      FakeRegistry::Bytes(static_cast<std::uint32_t>(type), data));
  // A text that no row expects, so an untouched variable cannot pass for an empty result.
  QString read = u"before"_s;
  QCOMPARE(about_->GetKeyValue(0x80000002, kToolPathKey, u"PATH"_s, read), result);
  QCOMPARE(read, value);
  // One open with exactly this access mask, and below one close, also for the row whose read
  // fails.
  QCOMPARE(registry_->Accesses, QList<std::uint32_t>{0x20019});
  QCOMPARE(registry_->Closed.size(), 1);
}

// Covers two failures that both empty the value: first the key does not exist, then it exists
// without the value asked for.
void tst_frmAbout::failsWithoutTouchingAnUnopenedKey() {
  QString value = u"before"_s;
  QCOMPARE(about_->GetKeyValue(0x80000002, kToolPathKey, u"PATH"_s, value), 0);
  QCOMPARE(value, QString());
  // No key was opened, so there is no handle to close.
  QVERIFY(registry_->Closed.isEmpty());

  // Setting another value is enough to make the key exist, so this time the open succeeds and only
  // the query fails.
  registry_->SetText(kToolPathKey, u"OTHER"_s, "x");
  value = u"before"_s;
  QCOMPARE(about_->GetKeyValue(0x80000002, kToolPathKey, u"PATH"_s, value), 0);
  QCOMPARE(value, QString());
  // The list runs over both calls: the one close belongs to the second.
  QCOMPARE(registry_->Closed.size(), 1);
}

void tst_frmAbout::leavesTheValueForAnUnsupportedType() {
  registry_->SetValue(kToolPathKey, u"PATH"_s, FakeRegistry::Bytes(2, QByteArray("x", 2)));
  QString value = u"before"_s;
  QCOMPARE(about_->GetKeyValue(0x80000002, kToolPathKey, u"PATH"_s, value), 0);
  // Unlike a missing value, which empties the variable, a value of a type that is not handled
  // leaves the caller's text as it was.
  QCOMPARE(value, u"before"_s);
  QCOMPARE(registry_->Closed.size(), 1);
}

// A fault inside GetKeyValue() does not reach the caller as an exception: it ends in one error
// report and the result 0, with the caller's variable unchanged.
void tst_frmAbout::aFaultWhileReadingReachesTheReport() {
  registry_->SetText(kToolPathKey, u"PATH"_s, "C:\\Tools\\msinfo32.exe");
  registry_->Faulty = true;
  QString value = u"before"_s;
  QCOMPARE(about_->GetKeyValue(0x80000002, kToolPathKey, u"PATH"_s, value), 0);
  QCOMPARE(value, u"before"_s);
  // Has to come before Requests[0] is read: a failed comparison leaves the test, so an empty list
  // is never indexed.
  QCOMPARE(Reports(), 1);
  QVERIFY(boxes_->Requests[0].Prompt.contains(u"ｴﾗｰ発生元 : frmAbout.GetKeyValue\r\n"_s));
  // This report was expected; left in the list, it would fail the check in cleanup().
  boxes_->Requests.clear();
}

void tst_frmAbout::startsTheToolFromTheFirstPlaceThatHasIt_data() {
  QTest::addColumn<bool>("toolPath");
  QTest::addColumn<int>("toolPathType");
  QTest::addColumn<bool>("toolFolder");
  QTest::addColumn<bool>("fileThere");
  QTest::addColumn<QString>("started");
  QTest::addColumn<QStringList>("opened");
  // The keys in the order they are opened. When the path is found the second key must not be
  // opened at all, hence the shorter list.
  const QStringList both = {kToolPathKey, kToolFolderKey};
  const QStringList first = {kToolPathKey};
  const QString fromPath = u"C:\\Program Files\\Tools\\msinfo32.exe"_s;
  const QString fromFolder = u"C:\\Shared\\MSINFO32.EXE"_s;
  // clang-format off
  QTest::newRow("the tool's path wins; its folder is not read") << true  << 1 << true  << true  << fromPath   << first;
  // The file's name is appended to the folder: C:\Shared becomes C:\Shared\MSINFO32.EXE, which
  // must exist to be started.
  QTest::newRow("the tool's folder with the file in it")       << false << 1 << true  << true  << fromFolder << both;
  QTest::newRow("the tool's folder without the file")          << false << 1 << true  << false << QString()  << both;
  QTest::newRow("neither")                                     << false << 1 << false << false << QString()  << both;
  // For type 7 GetKeyValue() returns 0, so the path counts as missing and the folder is tried,
  // even though the key holds a path.
  QTest::newRow("a path of another type falls through")        << true  << 7 << true  << true  << fromFolder << both;
  // clang-format on
}

void tst_frmAbout::startsTheToolFromTheFirstPlaceThatHasIt() {
  QFETCH(bool, toolPath);
  QFETCH(int, toolPathType);
  QFETCH(bool, toolFolder);
  QFETCH(bool, fileThere);
  QFETCH(QString, started);
  QFETCH(QStringList, opened);
  if (toolPath) {
    registry_->SetValue(kToolPathKey, u"PATH"_s,
                        FakeRegistry::Bytes(static_cast<std::uint32_t>(toolPathType),
                                            "C:\\Program Files\\Tools\\msinfo32.exe"));
  }
  if (toolFolder) {
    registry_->SetText(kToolFolderKey, u"MSINFO"_s, "C:\\Shared");
  }
  if (fileThere) {
    // Only the file in the folder is ever listed. The row where the path wins starts its tool
    // without that path being in the fake file system.
    files_->Files << u"C:\\Shared\\MSINFO32.EXE"_s;
  }

  about_->StartSysInfo();

  QCOMPARE(registry_->Opened, opened);
  // An empty name stands for no start at all: then exactly one message must appear. Otherwise the
  // tool is started once and nothing is said.
  if (started.isEmpty()) {
    QVERIFY(launcher_->Started.isEmpty());
    QCOMPARE(boxes_->Requests.size(), 1);
    QCOMPARE(boxes_->Requests[0].Prompt, kUnavailable);
    QCOMPARE(boxes_->Requests[0].Flags, 0);
    QCOMPARE(boxes_->Requests[0].Title, u"Veltano"_s);
  } else {
    QCOMPARE(launcher_->Started, QStringList{started});
    QVERIFY(boxes_->Requests.isEmpty());
  }
}

void tst_frmAbout::saysUnavailableWhenTheToolCannotStart() {
  registry_->SetText(kToolPathKey, u"PATH"_s, "C:\\Gone\\msinfo32.exe");
  // The path is found, but the launch itself fails. The user gets the same message as when nothing
  // is registered, and the launcher is asked once.
  launcher_->Error = 2;
  about_->StartSysInfo();
  QCOMPARE(launcher_->Started, QStringList{u"C:\\Gone\\msinfo32.exe"_s});
  QCOMPARE(boxes_->Requests.size(), 1);
  QCOMPARE(boxes_->Requests[0].Prompt, kUnavailable);
}

void tst_frmAbout::aBoxFromTheDialogBelongsToTheDialog() {
  // From here the platform's own boxes appear instead of being recorded in boxes_, because
  // ownership and position can be read only from a real window.
  const testing_support::ScopedService<gui::MessageBoxPresenter> realBoxes(
      &gui::MessageBoxPresenter::Platform());
  // Two windows up: the calculator, and the dialog over it (the calculator is never closed
  // here: closing it would end the process).
  auto* calculator = new frmMain;
  // Declared before the dialog, so it is destroyed after it. The dialog is a child of the
  // calculator but lives on the stack, and a parent that went first would delete it.
  const std::unique_ptr<frmMain> calculatorGoes(calculator);
  calculator->show();
  QVERIFY(QTest::qWaitForWindowExposed(calculator));
  frmAbout dialog(calculator);
  dialog.show();
  dialog.activateWindow();
  // The first case depends on the dialog being the active window, and activation arrives some time
  // after it is asked for.
  QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
  const QPoint dialogCentre = dialog.frameGeometry().center();
  QString failure;

  // Shown from the active dialog: the dialog's own, centred over it, not over the screen.
  ShownBox box = UnavailableBoxFrom(dialog, failure);
  // Checked first: if the box was not answered as planned, the fields of the record mean nothing.
  QCOMPARE(failure, QString());
  QCOMPARE(box.Owner, &dialog);
  // The widget's parent and the native window's transient parent are separate things; the window
  // system goes by the second to keep the box above its dialog.
  QCOMPARE(box.TransientParent, dialog.windowHandle());
  // Qt centres a box by its frame as it estimates it before the window system has framed it;
  // under Wine 10 the box stood 11 and 12 px off the dialog's centre. Over the screen's centre
  // it would stand hundreds of pixels off.
#ifdef _WIN32
  constexpr int kOffCentre = 24;
#else
  constexpr int kOffCentre = 2;
#endif
  // The length is the horizontal plus the vertical distance, so the 11 and 12 px measured add up
  // to 23, just inside the limit of 24.
  QVERIFY2((box.Centre - dialogCentre).manhattanLength() <= kOffCentre,
           qPrintable(u"box centred at %1,%2, the dialog at %3,%4"_s.arg(box.Centre.x())
                          .arg(box.Centre.y())
                          .arg(dialogCentre.x())
                          .arg(dialogCentre.y())));

  // The next box while no window is active: the owner of the box before, still on screen.
  NoWindowActive();
  // Confirms the premise: with a window still active, the comparison below would pass for the
  // wrong reason.
  QCOMPARE(QApplication::activeWindow(), nullptr);
  box = UnavailableBoxFrom(dialog, failure);
  QCOMPARE(failure, QString());
  QCOMPARE(box.Owner, &dialog);
  QCOMPARE(box.TransientParent, dialog.windowHandle());

  // With that owner gone, the one window still on screen.
  dialog.hide();
  NoWindowActive();
  QCOMPARE(QApplication::activeWindow(), nullptr);
  box = UnavailableBoxFrom(dialog, failure);
  QCOMPARE(failure, QString());
  QCOMPARE(box.Owner, calculator);
  QCOMPARE(box.TransientParent, calculator->windowHandle());
}

void tst_frmAbout::placesEachControl_data() {
  QTest::addColumn<QString>("name");
  // Pixels at 96 dpi, where one is 15 twips. At 120 dpi one is 12 twips, so the OK button's left
  // edge at 283 px, or 4245 twips, moves to 354.
  QTest::addColumn<QRect>("geometry");
  // clang-format off
  QTest::newRow("icon")                << "imgIcon"        << QRect(16, 16, 32, 32);
  QTest::newRow("title")               << "txtTitle"       << QRect(72, 16, 297, 18);
  QTest::newRow("version")             << "txtVersion"     << QRect(72, 40, 297, 18);
  QTest::newRow("description")         << "txtDescription" << QRect(72, 64, 297, 33);
  QTest::newRow("creation date label") << "Label1"         << QRect(16, 105, 41, 17);
  QTest::newRow("creation date")       << "txtCreateDate"  << QRect(64, 104, 81, 18);
  QTest::newRow("version-up label")    << "Label3"         << QRect(176, 104, 105, 17);
  QTest::newRow("version-up date")     << "txtUpdateDate"  << QRect(288, 104, 81, 18);
  QTest::newRow("summary")             << "txtVersionUp"   << QRect(16, 144, 353, 113);
  QTest::newRow("OK")                  << "cmdOK"          << QRect(283, 263, 92, 23);
  QTest::newRow("disclaimer")          << "lblDisclaimer"  << QRect(16, 272, 211, 28);
  QTest::newRow("system information")  << "cmdSysInfo"     << QRect(283, 293, 92, 23);
  QTest::newRow("copyright")           << "lblCopyright"   << QRect(16, 304, 257, 17);
  // clang-format on
}

void tst_frmAbout::placesEachControl() {
  QFETCH(QString, name);
  QFETCH(QRect, geometry);
  // Controls are looked up by object name, so renaming one in the form breaks its row here.
  auto* control = about_->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(control->geometry(), geometry);
}

void tst_frmAbout::isAFixedDialogAtItsOwnPlace() {
  QCOMPARE(about_->size(), QSize(382, 321));
  // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
  QCOMPARE(about_->minimumSize(), about_->maximumSize());
  QCOMPARE(about_->pos(), QPoint(156, 129));
  QVERIFY(!about_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!about_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // Without a frame the field looks like a label, but as a read-only edit it can still take the
  // focus and have its text selected.
  QVERIFY(about_->txtTitle->isReadOnly() && !about_->txtTitle->hasFrame());
  QVERIFY(about_->txtVersionUp->isReadOnly());
  QCOMPARE(about_->txtVersionUp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(about_->lblHistory->text(), u"今回のﾊﾞｰｼﾞｮﾝｱｯﾌﾟ概要(&V) :"_s);
  QVERIFY(about_->lblDisclaimer->wordWrap());
#ifdef _WIN32
  QCOMPARE(about_->cmdSysInfo->toolTip(), u"Microsoft ｼｽﾃﾑ情報を起動します"_s);
#else
  QCOMPARE(about_->cmdSysInfo->toolTip(), u"ｼｽﾃﾑ情報を起動します"_s);
#endif
  QVERIFY(about_->lblCopyright->font().bold());
  QCOMPARE(about_->lblCopyright->font().pointSizeF(), 9.0);
}

void tst_frmAbout::theDescriptionStartsWhereTheFieldsAboveDo() {
  about_->txtTitle->setText(u"割り算"_s);
  // Setting the text leaves the cursor at its end, and a line edit scrolls to show the cursor; at
  // 0 the text is drawn from its start.
  about_->txtTitle->setCursorPosition(0);
  about_->txtDescription->setPlainText(u"割り算"_s);
  about_->show();
  QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
  // The first column of each field in which the same text leaves ink.
  const auto inkStart = [](QWidget* field) {
    const QImage image = field->grab().toImage();
    // The bottom right pixel is taken as background, which holds as long as the short text and any
    // frame stay clear of that corner.
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != background) {
          return x;
        }
      }
    }
    // No pixel differs from the background, so the field shows no text.
    return -1;
  };
  // Without this check two blank fields would both give -1 and pass as aligned; a result of 0
  // would mean the field's edge was taken for ink.
  QVERIFY(inkStart(about_->txtTitle) > 0);
  QCOMPARE(inkStart(about_->txtDescription), inkStart(about_->txtTitle));
}

void tst_frmAbout::opensWithFocusInTheSummaryAndTabsInOrder() {
  about_->show();
  QVERIFY(QTest::qWaitForWindowActive(about_.get()));
  // A focus widget is reported only while one of the application's windows is active, hence the
  // wait for activation and not just for exposure.
  QCOMPARE(QApplication::focusWidget(), about_->txtVersionUp);
  // The full ring of eight stops: it starts after the summary and must end there again. That also
  // means Tab leaves the summary instead of being typed into it.
  const QList<QWidget*> expected = {
      about_->cmdOK,          about_->cmdSysInfo,    about_->txtTitle,      about_->txtVersion,
      about_->txtDescription, about_->txtCreateDate, about_->txtUpdateDate, about_->txtVersionUp};
  for (QWidget* next : expected) {
    // Sent to whichever widget has the focus now, so each step depends on the one before having
    // landed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
  }
}

void tst_frmAbout::accessKeysMoveAndPress() {
  about_->show();
  QVERIFY(QTest::qWaitForWindowActive(about_.get()));
  // The V comes from the label above the summary, yet the focus is expected in the title field.
  QTest::keyClick(about_->txtVersionUp, Qt::Key_V, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), about_->txtTitle);
  QTest::keyClick(about_->txtTitle, Qt::Key_S, Qt::AltModifier);
  // Nothing is registered here, so the press ends in the unavailable message.
  QVERIFY(QTest::qWaitFor([this] { return boxes_->Requests.size() == 1; }));
  QCOMPARE(boxes_->Requests.size(), 1);
  QCOMPARE(boxes_->Requests[0].Prompt, kUnavailable);
  // The message about the missing tool must not close the dialog it came from.
  QVERIFY(about_->isVisible());
}

void tst_frmAbout::namesEachFieldForScreenReaders_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("name");
  // clang-format off
  QTest::newRow("title")           << "txtTitle"       << u"ﾀｲﾄﾙ"_s;
  QTest::newRow("version")         << "txtVersion"     << u"ﾊﾞｰｼﾞｮﾝ"_s;
  QTest::newRow("description")     << "txtDescription" << u"説明"_s;
  QTest::newRow("creation date")   << "txtCreateDate"  << u"作成日:"_s;
  QTest::newRow("version-up date") << "txtUpdateDate"  << u"最終ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ日:"_s;
  QTest::newRow("summary")         << "txtVersionUp"   << u"今回のﾊﾞｰｼﾞｮﾝｱｯﾌﾟ概要"_s;
  // clang-format on
}

void tst_frmAbout::namesEachFieldForScreenReaders() {
  QFETCH(QString, field);
  QFETCH(QString, name);
  QAccessibleInterface* object =
      QAccessible::queryAccessibleInterface(about_->findChild<QWidget*>(field));
  QVERIFY(object != nullptr);
  // A reader prefers the label that names a field to the field's own name.
  const auto labels = object->relations(QAccessible::Label);
  // Each relation is a pair whose first part is the other object, here the label; its name is what
  // a reader speaks for the field.
  const QString announced =
      labels.isEmpty() ? object->text(QAccessible::Name) : labels[0].first->text(QAccessible::Name);
  QCOMPARE(announced, name);
  // With a second label it would be unclear which one names the field, and only the first is read
  // above.
  QVERIFY(labels.size() <= 1);
}

void tst_frmAbout::buttonsSpeakPlainlyAndOkCarriesTheDisclaimer() {
  QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(about_->cmdOK);
  // The disclaimer's label is no stop in the tab order, so its text is attached to the OK button,
  // where a reader meets it.
  QCOMPARE(ok->text(QAccessible::Description),
           u"このｿﾌﾄを使用した結果について、作者は一切の責任を負わないこととします。"_s);
  QAccessibleInterface* tool = QAccessible::queryAccessibleInterface(about_->cmdSysInfo);
  // The spoken name leaves out the access key; the key is reported on its own as the binding of
  // the press action.
  QCOMPARE(tool->text(QAccessible::Name), u"ｼｽﾃﾑ情報"_s);
  QCOMPARE(tool->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
           QStringList{u"Alt+S"_s});
}

void tst_frmAbout::closes_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Enter") << "Enter";
  QTest::newRow("Escape") << "Escape";
  QTest::newRow("close box") << "close box";
  QTest::newRow("click OK") << "click OK";
}

void tst_frmAbout::closes() {
  QFETCH(QString, how);
  about_->show();
  QVERIFY(QTest::qWaitForWindowActive(about_.get()));
  if (how == u"Enter"_s) {
    // Sent to the summary, which has the focus when the dialog opens, so the text field must let
    // Enter and Escape through to the dialog.
    QTest::keyClick(about_->txtVersionUp, Qt::Key_Return);
  } else if (how == u"Escape"_s) {
    QTest::keyClick(about_->txtVersionUp, Qt::Key_Escape);
  } else if (how == u"close box"_s) {
    about_->close();
  } else {
    QTest::mouseClick(about_->cmdOK, Qt::LeftButton);
  }
  // Checked without waiting: the dialog has to be hidden by the time the key, click or close call
  // returns.
  QVERIFY(!about_->isVisible());
}

// Widgets need a QApplication, which this macro creates; with only a core application the forms
// could not be built.
QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
