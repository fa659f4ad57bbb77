// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// The calculator on Qt's Wayland platform under a real compositor (tests/e2e/run-under-weston.sh):
// its window shows, "=" divides, the result shows. A headless compositor has no keyboard, so
// the presses are Qt's own.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ScopedNumberSigns.h"
#include "forms/frmMain.h"
#include "modules/Module1.h"

using namespace Qt::StringLiterals;

class tst_Wayland : public QObject {
  Q_OBJECT

 private slots:
  void calculatesInAWindowOfTheCompositor();
};

void tst_Wayland::calculatesInAWindowOfTheCompositor() {
  QCOMPARE(QGuiApplication::platformName(), u"wayland"_s);
  const testing_support::ScopedNumberSigns japanese({u'.', u','});
  frmMain* calculator = Module1::LoadMainForm();
  calculator->show();
  QVERIFY(QTest::qWaitForWindowExposed(calculator));
  QCOMPARE(calculator->size(), QSize(439, 55));
  calculator->findChild<QLineEdit*>("txtWa")->setText(u"7"_s);
  calculator->findChild<QLineEdit*>("txtWr")->setText(u"2"_s);
  QTest::mouseClick(calculator->findChild<QPushButton*>("cmdKe"), Qt::LeftButton);
  QCOMPARE(calculator->findChild<QLabel*>("lblA")->text(), u"3...1"_s);
  delete calculator;
}

QTEST_MAIN(tst_Wayland)
#include "tst_Wayland.moc"
