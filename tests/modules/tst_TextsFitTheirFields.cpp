// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Every text that the program puts in a control of fixed size fits that control in the face the
// program draws with: nothing is cut off or pushed out of sight, and no line of a message box
// wraps onto another. The windows are filled, and the boxes shown, by the same routines that
// do it when the program runs. The suite runs at 96 dpi, and again at the scales users set,
// under each way Qt may round them (see CMakeLists.txt).
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "AllocationLimit.h"
#include "ExpectedDesktop.h"
#include "FakeRegistry.h"
#include "MeasuringMessageBox.h"
#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "ScopedNumberSigns.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "forms/frmSplash.h"
#include "modules/Module1.h"
#include "modules/basLib.h"
#include "platform/gui/look/Fonts.h"
#include "platform/gui/look/Twips.h"
#include "platform/gui/services/Forms.h"
#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/gui/widgets/AutoSizeLabel.h"

using namespace Qt::StringLiterals;

using testing_support::ModalAnswer;

namespace {

// What a control's text needs and what the control gives it, in pixels along the line (or down
// the control, for text that wraps).
struct Fit {
  int Needed = 0;
  int Available = 0;
};

QString WithoutAccessKey(QString text) { return text.remove(QRegularExpression(u"&(?=[^&])"_s)); }

// A line edit draws its text 2 pixels in from its contents' left edge and cuts it off at their
// right edge; the field shows the start of its text.
Fit LineEditFit(const QLineEdit& edit) {
  const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
  return {2 + edit.fontMetrics().horizontalAdvance(edit.text()), edit.width() - 2 * frame};
}

// A multi-line field without scroll bars must hold its whole text.
Fit PlainTextFit(const QPlainTextEdit& edit) {
  const QSizeF size = edit.document()->documentLayout()->documentSize();
  const qreal lineHeight = edit.fontMetrics().lineSpacing();
  const int documentHeight =
      qCeil(size.height() * lineHeight + 2 * edit.document()->documentMargin());
  return {documentHeight, edit.viewport()->height()};
}

Fit LabelFit(const QLabel& label) {
  if (label.wordWrap()) {
    return {label.heightForWidth(label.width()), label.height()};
  }
  return {label.fontMetrics().horizontalAdvance(WithoutAccessKey(label.text())),
          label.contentsRect().width()};
}

Fit ButtonFit(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = button.rect();
  option.text = button.text();
  const QRect contents =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  return {button.fontMetrics().horizontalAdvance(WithoutAccessKey(button.text())),
          contents.width()};
}

// An auto-size label is always as large as its caption; it must lie inside its window.
Fit InsideItsWindow(const QWidget& label) {
  return {label.geometry().right() + 1, label.parentWidget()->width()};
}

// A message box's text must show every line it has as one line: its widest line against the
// width the box gives its text.
Fit MessageFit(const QMessageBox& box) {
  const auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
  int widest = 0;
  for (const QString& line : label->text().split(u'\n')) {
    widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
  }
  return {widest, label->contentsRect().width()};
}

Fit Measure(const QWidget& control) {
  if (auto* edit = qobject_cast<const QLineEdit*>(&control)) {
    return LineEditFit(*edit);
  }
  if (auto* text = qobject_cast<const QPlainTextEdit*>(&control)) {
    return PlainTextFit(*text);
  }
  if (auto* label = qobject_cast<const QLabel*>(&control)) {
    return LabelFit(*label);
  }
  return ButtonFit(*qobject_cast<const QPushButton*>(&control));
}

}  // namespace

class tst_TextsFitTheirFields : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void drawsInAFaceItAsksFor();
  void layoutGrowsWithTheFontAsDrawn();
  void textFitsItsControl_data();
  void textFitsItsControl();

 private:
  void MeasureTheWindows();
  void MeasureTheMessageBoxes();

  // "window/control" or "box/title" -> its fit, measured while it was on screen.
  QMap<QString, Fit> fits_;
  QString face_;
};

void tst_TextsFitTheirFields::initTestCase() {
  // A run for a set of fonts says which faces it must and must not find (see CMakeLists.txt).
  const QString unmet = testing_support::UnmetDesktopExpectations();
  QVERIFY2(unmet.isEmpty(), qPrintable(unmet));
#ifdef _WIN32
  // Measured in the style the Windows program draws in (gui::VisualStyleByDefault).
  QCOMPARE(QApplication::style()->name(), u"windowsvista"_s);
#endif
  const QScreen& screen = *QGuiApplication::primaryScreen();
  const QFontInfo font(gui::DefaultFormFont());
  face_ = font.family();
  qInfo("drawn in %s of %d px at %g logical dpi, %g device pixels to a pixel, laid out at %g dpi",
        face_.toUtf8().constData(), font.pixelSize(), screen.logicalDotsPerInch(),
        screen.devicePixelRatio(), gui::LayoutDpi());
  // A run started for a scale says which (see CMakeLists.txt): one whose setting did not take
  // effect fails here, before anything is measured.
  if (qEnvironmentVariableIsSet("VELTANO_EXPECT_LOGICAL_DPI") ||
      qEnvironmentVariableIsSet("VELTANO_EXPECT_SCALE")) {
    QCOMPARE(screen.logicalDotsPerInch(),
             qEnvironmentVariable("VELTANO_EXPECT_LOGICAL_DPI").toDouble());
    QCOMPARE(screen.devicePixelRatio(), qEnvironmentVariable("VELTANO_EXPECT_SCALE").toDouble());
  }
  MeasureTheWindows();
  MeasureTheMessageBoxes();
}

void tst_TextsFitTheirFields::MeasureTheWindows() {
  const testing_support::RecordingMessageBox boxes;

  frmMain* calculator = Module1::LoadMainForm();
  calculator->show();
  QVERIFY(QTest::qWaitForWindowExposed(calculator));
  for (const char* name : {"Label1", "cmdKe", "cmdAbout"}) {
    fits_[u"frmMain/"_s + QLatin1StringView(name)] =
        Measure(*calculator->findChild<QWidget*>(name));
  }

  const ModalAnswer answer([this](QWidget& modal) {
    for (const char* name :
         {"txtTitle", "txtVersion", "txtDescription", "Label1", "txtCreateDate", "Label3",
          "txtUpdateDate", "cmdOK", "lblDisclaimer", "cmdSysInfo", "lblCopyright"}) {
      fits_[u"frmAbout/"_s + QLatin1StringView(name)] = Measure(*modal.findChild<QWidget*>(name));
    }
    QTest::keyClick(&modal, Qt::Key_Escape);
  });
  calculator->findChild<QPushButton*>("cmdAbout")->click();
  QCOMPARE(answer.Failure(), QString());
  delete calculator;

  basLib::ShowSplash(0, 12);
  if (auto* splash = gui::FindForm<frmSplash>()) {
    fits_[u"frmSplash/lblCopyright"_s] = Measure(*splash->lblCopyright);
    fits_[u"frmSplash/lblAppTitle"_s] = InsideItsWindow(*splash->lblAppTitle);
    fits_[u"frmSplash/lblVersion"_s] = InsideItsWindow(*splash->lblVersion);
  }
  basLib::CloseSplash();
}

void tst_TextsFitTheirFields::MeasureTheMessageBoxes() {
  QMap<QString, int> lines;
  testing_support::MeasuringMessageBox boxes(
      [&](const gui::MessageBoxRequest& request, QMessageBox& box) {
        fits_[u"box/"_s + request.Title] = MessageFit(box);
        lines[request.Title] = static_cast<int>(request.Prompt.count(u"\r\n"_s)) + 1;
      });
  const testing_support::ScopedNumberSigns japanese({u'.', u','});
  frmMain* calculator = Module1::LoadMainForm();
  calculator->show();
  QVERIFY(QTest::qWaitForWindowExposed(calculator));
  auto* dividend = calculator->findChild<QLineEdit*>("txtWa");
  auto* divisor = calculator->findChild<QLineEdit*>("txtWr");
  auto* equals = calculator->findChild<QPushButton*>("cmdKe");
  const QList<std::pair<QString, QString>> inputs = {
      {u""_s, u""_s}, {u""_s, u"3"_s}, {u"abc"_s, u"2"_s}, {u"5"_s, u"0"_s}};
  for (const auto& [wa, wr] : inputs) {
    dividend->setText(wa);
    divisor->setText(wr);
    equals->click();
  }
  // Memory running out while the dividend is read: the fifth box, then the eleven-line report.
  dividend->setText(QString(1000, u'7'));
  divisor->setText(u"2"_s);
  {
    testing_support::AllocationLimit limit(1024);
    // Memory ran out on purpose before each box; there is enough again to show it.
    boxes.BeforeEach = [&limit] { limit.Lift(); };
    equals->click();
    boxes.BeforeEach = nullptr;
  }
  delete calculator;

  // The launcher finds no tool in an empty registry and says so.
  const testing_support::FakeRegistry registry;
  frmAbout about;
  about.StartSysInfo();
  QVERIFY2(boxes.Failures.isEmpty(), qPrintable(boxes.Failures.join(u", "_s)));
  QCOMPARE(lines.value(u"ｴﾗｰの通知"_s), 11);
}

void tst_TextsFitTheirFields::drawsInAFaceItAsksFor() {
  // Another face means a fallback the layout was not measured in. Windows names a face by its
  // localized name as well.
  QVERIFY2(face_ == gui::JapaneseFace() || face_ == u"梅Pゴシック"_s, face_.toUtf8().constData());
}

void tst_TextsFitTheirFields::layoutGrowsWithTheFontAsDrawn() {
  // The layout's DPI is the one the windows' font is drawn at, as Qt rounds its size: a layout
  // at the screen's DPI is cut short where the font is rounded up (9 points at 60 dpi: 8 px).
  QCOMPARE(gui::LayoutDpi(), QFontInfo(gui::DefaultFormFont()).pixelSize() * 72.0 / 9);
}

void tst_TextsFitTheirFields::textFitsItsControl_data() {
  QTest::addColumn<QString>("control");
  // clang-format off
  QTest::newRow("the division sign")              << "frmMain/Label1";
  QTest::newRow("the equals button")              << "frmMain/cmdKe";
  QTest::newRow("the version button")             << "frmMain/cmdAbout";
  QTest::newRow("the title")                      << "frmAbout/txtTitle";
  QTest::newRow("the version")                    << "frmAbout/txtVersion";
  QTest::newRow("the product description")        << "frmAbout/txtDescription";
  QTest::newRow("the creation date's caption")    << "frmAbout/Label1";
  QTest::newRow("the creation date")              << "frmAbout/txtCreateDate";
  QTest::newRow("the version-up date's caption")  << "frmAbout/Label3";
  QTest::newRow("the version-up date")            << "frmAbout/txtUpdateDate";
  QTest::newRow("OK")                             << "frmAbout/cmdOK";
  QTest::newRow("the disclaimer on two lines")    << "frmAbout/lblDisclaimer";
  QTest::newRow("the system-information button")  << "frmAbout/cmdSysInfo";
  QTest::newRow("the dialog's copyright")         << "frmAbout/lblCopyright";
  QTest::newRow("the splash's copyright")         << "frmSplash/lblCopyright";
  QTest::newRow("the splash's title")             << "frmSplash/lblAppTitle";
  QTest::newRow("the splash's version")           << "frmSplash/lblVersion";
  QTest::newRow("the box ｴﾗｰ1")                    << u"box/ｴﾗｰ1"_s;
  QTest::newRow("the box ｴﾗｰ2")                    << u"box/ｴﾗｰ2"_s;
  QTest::newRow("the box ｴﾗｰ3")                    << u"box/ｴﾗｰ3"_s;
  QTest::newRow("the box ｴﾗｰ4")                    << u"box/ｴﾗｰ4"_s;
  QTest::newRow("the box ｴﾗｰ5")                    << u"box/ｴﾗｰ5"_s;
  QTest::newRow("the report's eleven lines")      << u"box/ｴﾗｰの通知"_s;
  QTest::newRow("the tool's unavailable message") << "box/Veltano";
  // clang-format on
}

void tst_TextsFitTheirFields::textFitsItsControl() {
  QFETCH(QString, control);
  QVERIFY2(fits_.contains(control), "not measured");
  const Fit fit = fits_.value(control);
  qInfo("%s: needs %d px, has %d", qUtf8Printable(control), fit.Needed, fit.Available);
  QVERIFY2(fit.Needed <= fit.Available,
           qPrintable(u"needs %1 px, has %2"_s.arg(fit.Needed).arg(fit.Available)));
}

QTEST_MAIN(tst_TextsFitTheirFields)
#include "tst_TextsFitTheirFields.moc"
