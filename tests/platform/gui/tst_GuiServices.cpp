// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>

#include "FaultyObject.h"
#include "ModalAnswer.h"
#include "RecordingMessageBox.h"
#include "RecordingTerminator.h"
#include "platform/gui/errors/Application.h"
#include "platform/gui/errors/UntrappedError.h"
#include "platform/gui/look/Contrast.h"
#include "platform/gui/look/DesktopColours.h"
#include "platform/gui/look/Pictures.h"
#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/gui/services/ResourcePicture.h"
#include "platform/runtime/ErrorInfo.h"
#include "platform/runtime/RuntimeError.h"

using namespace Qt::StringLiterals;

using testing_support::ModalAnswer;
using testing_support::RecordingMessageBox;
using testing_support::RecordingTerminator;

namespace {

// Desktop themes put pictures on standard buttons (a tick on OK); the program's boxes must not
// show them, so the suite runs with a style that asks for them.
class StyleWithButtonIcons final : public QProxyStyle {
 public:
  // Only the button icon hint is changed; the other hints go on to QProxyStyle, so a box looks
  // otherwise as it would under the base style. The iconOnAButton check in
  // realBoxShowsWhatTheFlagsSay depends on this: under a style without such icons it would pass
  // whatever the program did.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
      return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// What a screen reader finds of a box: its role, its name, and its own text.
QString ScreenReaderReads(QMessageBox& box) {
  // The interface belongs to Qt's accessibility cache and must not be deleted here. A box without
  // one is read as "nothing", so the test fails with a readable comparison instead of a crash.
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&box);
  if (read == nullptr) {
    return u"nothing"_s;
  }
  QAccessibleTextInterface* text = read->textInterface();
  // The parts are joined into one string so that a single comparison covers role, name and text: a
  // box titled 題 with the text 一行目 reads "alert 題: 一行目".
  return (read->role() == QAccessible::AlertMessage ? u"alert "_s : u"not an alert "_s) +
         read->text(QAccessible::Name) + u": "_s +
         (text != nullptr ? text->text(0, text->characterCount()) : u"no text"_s);
}

}  // namespace

// Checks the message box, error, picture, contrast and style services of gui. Tests of what a user
// sees open the real box, and a ModalAnswer callback reads it and presses a key while MsgBox
// waits; tests of what is asked for use RecordingMessageBox and compare the stored requests. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. The tests share one application, so one that changes its style or palette has to put them
// back.
class tst_GuiServices : public QObject {
  Q_OBJECT

 private slots:
  void realBoxShowsWhatTheFlagsSay_data();
  void realBoxShowsWhatTheFlagsSay();
  void aBoxWidenedForItsLineStaysCentred();
  void aMissingTitleIsTheApplicationTitle();
  void anErrorEscapingAHandlerEndsInTheRuntimeBox();
  void anUnknownBitmapIsError326();
  void scalesABitmapByAWholeFactorPixelForPixel();
  void measuresContrastAsWcagDoes_data();
  void measuresContrastAsWcagDoes();
  void keepsAStyleThatDrawsInTheDesktopColours_data();
  void keepsAStyleThatDrawsInTheDesktopColours();
};

// The answer column is what MsgBox has to return after Return is pressed, so it belongs to the
// default button of the same row: 1 for OK, 7 for No.
void tst_GuiServices::realBoxShowsWhatTheFlagsSay_data() {
  QTest::addColumn<int>("flags");
  QTest::addColumn<int>("icon");
  QTest::addColumn<QStringList>("buttons");
  QTest::addColumn<QString>("defaultButton");
  QTest::addColumn<int>("answer");
  // clang-format off
  QTest::newRow("0: OK, no icon") << 0 << int(QMessageBox::NoIcon) << QStringList{u"OK"_s} << u"OK"_s << 1;
  QTest::newRow("16: critical, OK") << 16 << int(QMessageBox::Critical) << QStringList{u"OK"_s} << u"OK"_s << 1;
  // The default is not the first button here. A box that ignored that part of the flags would take
  // Return as Yes and miss the 7.
  QTest::newRow("276: critical, Yes and No, No default") << 276 << int(QMessageBox::Critical) << QStringList{u"&Yes"_s, u"&No"_s} << u"&No"_s << 7;
  // clang-format on
}

void tst_GuiServices::realBoxShowsWhatTheFlagsSay() {
  QFETCH(int, flags);
  QFETCH(int, icon);
  QFETCH(QStringList, buttons);
  QFETCH(QString, defaultButton);
  QFETCH(int, answer);
  // No icon has the value -1 (NoIcon is 0), so the first row cannot pass on a callback that never
  // ran.
  int shownIcon = -1;
  QStringList shownButtons;
  QString shownDefault;
  QString shownText;
  QString readAs;
  bool iconOnAButton = false;
  // Has to exist before MsgBox is called, because MsgBox returns only once the box is answered.
  // What the checks need is copied into the locals above, as the box is not at hand afterwards.
  const ModalAnswer press([&](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    // QVERIFY leaves the callback only, not the test; QtTest still records the failure.
    QVERIFY(box != nullptr);
    shownIcon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      shownButtons << button->text();
      iconOnAButton = iconOnAButton || !button->icon().isNull();
    }
    // The order of the buttons is not under test. Both lists are sorted, so Yes and No compare as
    // "&No", "&Yes" on either side.
    shownButtons.sort();
    shownDefault = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
    shownText = box->text();
    readAs = ScreenReaderReads(*box);
    // Return presses the default button and closes the box, so this comes after all the reading.
    QTest::keyClick(box, Qt::Key_Return);
  });
  // The prompt goes in with "\r\n" between its lines and has to be shown with "\n" alone, as the
  // comparison of shownText expects.
  QCOMPARE(gui::MsgBox(u"一行目\r\n二行目"_s, flags, u"題"_s), answer);
  QCOMPARE(press.Failure(), QString());
  QCOMPARE(shownIcon, icon);
  buttons.sort();
  QCOMPARE(shownButtons, buttons);
  QCOMPARE(shownDefault, defaultButton);
  QCOMPARE(shownText, u"一行目\n二行目"_s);
#ifndef _WIN32
  QCOMPARE(readAs, u"alert 題: 一行目\n二行目"_s);
#endif
  QVERIFY(!iconOnAButton);
}

// Qt wraps a box's text at half the screen's width (500 px at most); the program widens the box
// to keep the line whole, and the box stays centred where Qt put it: on the screen, with no
// window open.
void tst_GuiServices::aBoxWidenedForItsLineStaysCentred() {
  // Sixty full-width characters with no space between them, meant to be wider than the width at
  // which Qt would wrap. The check on the widening below makes sure that they are.
  const QString line = QString(60, u'あ');
  QRect shown;
  QRect screen;
  const ModalAnswer press([&](QWidget& modal) {
    shown = modal.frameGeometry();
    screen = modal.screen()->availableGeometry();
    QTest::keyClick(&modal, Qt::Key_Return);
  });
  gui::MsgBox(line);
  QCOMPARE(press.Failure(), QString());
  // Qt centres a box by its frame as it estimates it before the window system has framed it:
  // under Wine 10 the box stood 11 and 25 px off the centre. Left where Qt put it before it
  // was widened, it would stand half the widening off.
#ifdef _WIN32
  constexpr int kOffCentre = 40;
#else
  constexpr int kOffCentre = 2;
#endif
  // Only the first place is filled here; the screen's width goes into the second when the message
  // is used.
  const QString widths = u"the box is %1 px wide on a screen of %2"_s.arg(shown.width());
  const int wrapsAt = std::min(screen.width() / 2, 500);
  // Makes sure the next check can fail: a box left where Qt put it stands half the widening off,
  // and that has to exceed the tolerance. With a wrap at 500 and a tolerance of 2, a box of 506 px
  // passes, (506 - 500) / 2 = 3, and one of 505 does not, as the division gives 2.
  QVERIFY2((shown.width() - wrapsAt) / 2 > kOffCentre, qPrintable(widths.arg(screen.width())));
  const QPoint box = shown.center();
  const QPoint area = screen.center();
  const QString centres = u"box centred at %1,%2, the work area at %3,%4"_s.arg(box.x());
  // manhattanLength adds the distances across and down, so the tolerance is for their sum: 11 and
  // 25 px off count as 36, within 40.
  QVERIFY2((box - area).manhattanLength() <= kOffCentre,
           qPrintable(centres.arg(box.y()).arg(area.x()).arg(area.y())));
}

// The first call leaves out both flags and title and gets 0 and the application's title; the
// second passes a title of its own, which has to be kept as given and not replaced.
void tst_GuiServices::aMissingTitleIsTheApplicationTitle() {
  RecordingMessageBox boxes;
  gui::MsgBox(u"x"_s);
  gui::MsgBox(u"y"_s, gui::vbCritical, u""_s);
  // value() gives a default request where none was recorded, so a missing box shows up as a failed
  // comparison and not as an index out of range.
  QCOMPARE(boxes.Requests.value(0).Title, u"Veltano"_s);
  QCOMPARE(boxes.Requests.value(0).Flags, 0);
  QCOMPARE(boxes.Requests.value(1).Title, QString());
}

// Takes an error to the runtime box by two ways: out of an event handler, through the
// application's event delivery, and out of a function given to RunUntrapped. The recorders take
// the place of the box and of the program's end, so the test goes on after each error; they
// collect across both.
void tst_GuiServices::anErrorEscapingAHandlerEndsInTheRuntimeBox() {
  RecordingMessageBox boxes;
  RecordingTerminator terminator;
  testing_support::FaultyObject faulty;
  QEvent user(QEvent::User);
  QCoreApplication::sendEvent(&faulty, &user);
  // Comes before the indexing below: QCOMPARE returns from the test when it fails, so Requests[0]
  // is read only if it exists.
  QCOMPARE(boxes.Requests.size(), 1);
  QCOMPARE(boxes.Requests[0].Prompt, u"実行時エラー '51':\r\n\r\n内部エラーです。"_s);
  QCOMPARE(boxes.Requests[0].Flags, 16);
  QCOMPARE(terminator.ExitCodes, QList<int>{1});

  // Number and source differ from the first error, so the second box and Err() cannot pass on what
  // the first one left. The exit codes then hold one entry for each error.
  gui::RunUntrapped([] { throw runtime::RuntimeError(13, u"Somewhere"); });
  QCOMPARE(boxes.Requests.value(1).Prompt, u"実行時エラー '13':\r\n\r\n型が一致しません。"_s);
  QCOMPARE(QString::fromStdU16String(runtime::Err().Source), u"Somewhere"_s);
  QCOMPARE(terminator.ExitCodes, (QList<int>{1, 1}));
}

// Bitmap 101 loads at its known size, which shows that pictures can be loaded at all; the error
// for 102 is then about that number alone.
void tst_GuiServices::anUnknownBitmapIsError326() {
  QCOMPARE(gui::LoadResPicture(101).size(), QSize(117, 201));
  try {
    gui::LoadResPicture(102);
    // Reached only when loading 102 threw nothing. An exception of another type is not caught
    // below and fails the test too.
    QFAIL("no error");
  } catch (const runtime::RuntimeError& error) {
    QCOMPARE(error.Info().Number, 326);
  }
}

void tst_GuiServices::scalesABitmapByAWholeFactorPixelForPixel() {
  // At 96 dpi with two device pixels to a pixel, as at 200 %: each pixel of bitmap 101 becomes
  // a square of four of its own colour, none blended with a neighbour.
  const QImage bitmap = gui::LoadResPicture(101).toImage();
  const QPixmap scaled = gui::ScaledForLayout(gui::LoadResPicture(101), 2.0);
  // The size in layout units stays that of the bitmap, while the image behind it has twice the
  // pixels each way: 117 x 201 becomes 234 x 402.
  QCOMPARE(scaled.deviceIndependentSize().toSize(), QSize(117, 201));
  const QImage doubled = scaled.toImage();
  QCOMPARE(doubled.size(), QSize(234, 402));
  int differing = 0;
  for (int y = 0; y < doubled.height(); ++y) {
    for (int x = 0; x < doubled.width(); ++x) {
      // Integer division leads back to the source pixel: (4, 2), (5, 2), (4, 3) and (5, 3) all
      // come from (2, 1). Differences are counted, so one comparison covers the whole image and a
      // failure tells how many pixels are wrong.
      differing += doubled.pixel(x, y) != bitmap.pixel(x / 2, y / 2) ? 1 : 0;
    }
  }
  QCOMPARE(differing, 0);
}

void tst_GuiServices::measuresContrastAsWcagDoes_data() {
  QTest::addColumn<QColor>("text");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<double>("ratio");
  QTest::addColumn<bool>("readable");
  // clang-format off
  QTest::newRow("black on white")                  << QColor(QRgb(0x000000)) << QColor(QRgb(0xFFFFFF)) << 21.0  << true;
  QTest::newRow("the same colour")                 << QColor(QRgb(0x808080)) << QColor(QRgb(0x808080)) << 1.0   << false;
  // This row and the next are one grey level apart, 0x76 and 0x77, and hold the limit of
  // IsReadable between 4.48 and 4.54; WCAG asks for 4.5.
  QTest::newRow("the lightest grey that passes")   << QColor(QRgb(0x767676)) << QColor(QRgb(0xFFFFFF)) << 4.54  << true;
  QTest::newRow("one step lighter fails")          << QColor(QRgb(0x777777)) << QColor(QRgb(0xFFFFFF)) << 4.48  << false;
  QTest::newRow("dark theme's text on white")      << QColor(QRgb(0xF0F0F0)) << QColor(QRgb(0xFFFFFF)) << 1.14  << false;
  QTest::newRow("black on the dark theme's face")  << QColor(QRgb(0x000000)) << QColor(QRgb(0x323232)) << 1.64  << false;
  // In the grey rows red, green and blue are equal, so a mix-up of their weights would not show.
  // Pure blue and pure green catch it: 1.05 / (0.0722 + 0.05) is 8.59, and (0.7152 + 0.05) / 0.05
  // is 15.30.
  QTest::newRow("blue on white")                   << QColor(QRgb(0x0000FF)) << QColor(QRgb(0xFFFFFF)) << 8.59  << true;
  QTest::newRow("green on black")                  << QColor(QRgb(0x00FF00)) << QColor(QRgb(0x000000)) << 15.3  << true;
  // clang-format on
}

void tst_GuiServices::measuresContrastAsWcagDoes() {
  QFETCH(QColor, text);
  QFETCH(QColor, background);
  QFETCH(double, ratio);
  QFETCH(bool, readable);
  // The table gives rounded ratios, hence the tolerance; it is still narrow enough to tell 4.48
  // from 4.54.
  QVERIFY2(qAbs(gui::ContrastRatio(text, background) - ratio) < 0.01,
           qPrintable(QString::number(gui::ContrastRatio(text, background))));
  // The ratio is that of the lighter to the darker colour, so exchanging text and background must
  // not change it.
  QCOMPARE(gui::ContrastRatio(background, text), gui::ContrastRatio(text, background));
  QCOMPARE(gui::IsReadable(text, background), readable);
}

void tst_GuiServices::keepsAStyleThatDrawsInTheDesktopColours_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<QColor>("buttonText");
  QTest::addColumn<QString>("expected");
  // clang-format off
  QTest::newRow("Fusion, light text on dark faces")       << "Fusion"       << QColor(QRgb(0xF0F0F0)) << "fusion";
  QTest::newRow("Fusion, dark text on light faces")       << "Fusion"       << QColor(QRgb(0x000000)) << "fusion";
#ifdef _WIN32
  // The one row in which the style has to give way: with light button text windowsvista is
  // replaced by windows, while the next row keeps it for dark text.
  QTest::newRow("windowsvista, light text on dark faces") << "windowsvista" << QColor(QRgb(0xF0F0F0)) << "windows";
  QTest::newRow("windowsvista, dark text on light faces") << "windowsvista" << QColor(QRgb(0x000000)) << "windowsvista";
#endif
  // clang-format on
}

// Sets palette and style as a desktop might, lets FollowDesktopColours decide, and notes the name
// of the style then in force.
void tst_GuiServices::keepsAStyleThatDrawsInTheDesktopColours() {
  QFETCH(QString, style);
  QFETCH(QColor, buttonText);
  QFETCH(QString, expected);
  const QPalette before = QApplication::palette();
  QPalette palette = before;
  palette.setColor(QPalette::ButtonText, buttonText);
  QApplication::setPalette(palette);
  // create() returns null for a style this Qt does not have. setStyle takes ownership of the
  // object, so it is not deleted here.
  QStyle* asked = QStyleFactory::create(style);
  QVERIFY2(asked != nullptr, qPrintable(style));
  QApplication::setStyle(asked);

  gui::FollowDesktopColours();
  const QString followed = QApplication::style()->name().toLower();

  // Style and palette are put back before the comparison, because a failing QCOMPARE returns at
  // once and would leave them to the next row. The style is a new object, as the application
  // deletes the one it replaces.
  QApplication::setStyle(new StyleWithButtonIcons);
  QApplication::setPalette(before);
  QCOMPARE(followed, expected);
}

// The program's own application object, so that its event delivery is what is tested.
int main(int argc, char** argv) {
  gui::Application app(argc, argv);
  // Needs the application object first, and comes before the tests so that the boxes they open are
  // drawn with it.
  QApplication::setStyle(new StyleWithButtonIcons);
  tst_GuiServices test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_GuiServices.moc"
