// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// How long a press of "=" takes in the calculator on the real window system, the first press
// against the ones after it (the first used to load the busy cursor). Run under X:
//   xvfb-run -a build/bench/press_latency [presses]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "forms/frmMain.h"
#include "modules/Module1.h"
#include "platform/gui/look/Fonts.h"

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setFont(gui::DefaultFormFont());
  const int presses = argc > 1 ? std::max(2, std::atoi(argv[1])) : 21;
  frmMain* calculator = Module1::LoadMainForm();
  calculator->show();
  if (!QTest::qWaitForWindowExposed(calculator)) {
    std::fprintf(stderr, "press_latency: the window did not show\n");
    return 1;
  }
  // What the user sees before the first press: the window, idle.
  QTest::qWait(200);
  calculator->findChild<QLineEdit*>("txtWa")->setText(u"7"_s);
  calculator->findChild<QLineEdit*>("txtWr")->setText(u"2"_s);
  auto* equals = calculator->findChild<QPushButton*>("cmdKe");
  std::vector<double> later;
  double first = 0;
  for (int i = 0; i < presses; ++i) {
    QElapsedTimer timer;
    timer.start();
    equals->click();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (i == 0) {
      first = ms;
    } else {
      later.push_back(ms);
    }
    QTest::qWait(10);
  }
  std::sort(later.begin(), later.end());
  std::printf("first press: %.3f ms; later presses (median of %zu): %.3f ms\n", first, later.size(),
              later[later.size() / 2]);
  delete calculator;
  return 0;
}
