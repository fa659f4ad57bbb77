// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// The yardstick for start-up: a plain Qt Widgets window with the calculator's six controls in
// the same places and captions, and nothing else (no splash, no translations, no fonts, no
// icon of its own).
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
  (new QLineEdit(&window))->setGeometry(8, 8, 73, 18);
  (new QLabel(QStringLiteral("÷"), &window))->setGeometry(88, 8, 17, 17);
  (new QLineEdit(&window))->setGeometry(104, 8, 73, 18);
  (new QLabel(&window))->setGeometry(208, 8, 225, 17);
  (new QPushButton(QStringLiteral("="), &window))->setGeometry(184, 8, 17, 17);
  (new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."), &window))->setGeometry(328, 32, 105, 21);
  window.show();
  return QApplication::exec();
}
