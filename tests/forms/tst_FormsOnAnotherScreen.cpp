// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "forms/frmAbout.h"
#include "forms/frmMain.h"

// Run on two screens of 96 and 120 dpi at a scale of 1 each, as a rounding policy leaves two
// monitors of 96 and 120 dpi (two-screens.json, QT_SCALE_FACTOR_ROUNDING_POLICY=Round): Qt
// draws a window's fonts at the DPI of the screen it stands on, and its layout in twips has
// to follow, on the screen it opens on and on each it is moved to.
class tst_FormsOnAnotherScreen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void theCalculatorFollowsTheScreensDpi();
  void theVersionDialogFollowsTheScreensDpi();

 private:
  // Moves the window onto the screen and waits until it stands there at that size.
  static bool MovedTo(QWidget& window, QScreen* screen, QSize size);

  QScreen* first_ = nullptr;
  QScreen* second_ = nullptr;
};

void tst_FormsOnAnotherScreen::initTestCase() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) {
    QSKIP("needs the two screens of two-screens.json (the offscreen platform)");
  }
  first_ = screens[0];
  second_ = screens[1];
  QCOMPARE(first_->logicalDotsPerInch(), 96.0);
  QCOMPARE(second_->logicalDotsPerInch(), 120.0);
  QCOMPARE(second_->devicePixelRatio(), 1.0);
}

bool tst_FormsOnAnotherScreen::MovedTo(QWidget& window, QScreen* screen, QSize size) {
  window.move(screen->geometry().topLeft() + QPoint(100, 100));
  return QTest::qWaitFor([&] { return window.screen() == screen && window.size() == size; });
}

void tst_FormsOnAnotherScreen::theCalculatorFollowsTheScreensDpi() {
  frmMain calculator;
  calculator.show();
  QVERIFY(QTest::qWaitForWindowExposed(&calculator));
  const auto* button = calculator.findChild<QPushButton*>(QStringLiteral("cmdAbout"));
  QCOMPARE(calculator.size(), QSize(439, 55));
  QCOMPARE(button->geometry(), QRect(328, 32, 105, 21));
  const int pixels = button->fontInfo().pixelSize();

  QVERIFY2(MovedTo(calculator, second_, QSize(549, 69)),
           qPrintable(QStringLiteral("%1 x %2").arg(calculator.width()).arg(calculator.height())));
  QCOMPARE(button->geometry(), QRect(410, 40, 131, 27));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  // Qt 6.8 keeps the font's pixels of the screen it was first drawn on where only the logical
  // DPI differs (both screens at a device pixel ratio of 1): measured 12 px on both.
  QCOMPARE_GT(button->fontInfo().pixelSize(), pixels);
#endif

  QVERIFY(MovedTo(calculator, first_, QSize(439, 55)));
  QCOMPARE(button->geometry(), QRect(328, 32, 105, 21));
  QCOMPARE(button->fontInfo().pixelSize(), pixels);
}

void tst_FormsOnAnotherScreen::theVersionDialogFollowsTheScreensDpi() {
  frmAbout dialog;
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const auto* button = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
  QCOMPARE(dialog.size(), QSize(382, 321));
  QCOMPARE(button->geometry(), QRect(283, 263, 92, 23));

  QVERIFY2(MovedTo(dialog, second_, QSize(478, 401)),
           qPrintable(QStringLiteral("%1 x %2").arg(dialog.width()).arg(dialog.height())));
  QCOMPARE(button->geometry(), QRect(354, 329, 115, 29));

  QVERIFY(MovedTo(dialog, first_, QSize(382, 321)));
  QCOMPARE(button->geometry(), QRect(283, 263, 92, 23));
}

QTEST_MAIN(tst_FormsOnAnotherScreen)
#include "tst_FormsOnAnotherScreen.moc"
