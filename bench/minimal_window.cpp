// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// The yardstick for start-up: a plain Qt Widgets window with the calculator's six controls in
// the same places and captions, and nothing else (no splash, no translations, no fonts, no
// icon of its own). It does the same visible work as the calculator: "=" is the default button,
// which the windowsvista style pulses once the window is active (its pixels change for a while
// after the first full paint, which moves "visually complete"), and the first box has the
// focus with its blinking cursor.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.setFixedSize(439, 55);
  auto* dividend = new QLineEdit(&window);
  dividend->setGeometry(8, 8, 73, 18);
  (new QLabel(QStringLiteral("÷"), &window))->setGeometry(88, 8, 17, 17);
  (new QLineEdit(&window))->setGeometry(104, 8, 73, 18);
  (new QLabel(&window))->setGeometry(208, 8, 225, 17);
  auto* equals = new QPushButton(QStringLiteral("="), &window);
  equals->setGeometry(184, 8, 17, 17);
  equals->setDefault(true);
  equals->setAutoDefault(true);
  auto* about = new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."), &window);
  about->setGeometry(328, 32, 105, 21);
  about->setAutoDefault(true);
  dividend->setFocus();
  window.show();
  return QApplication::exec();
}
