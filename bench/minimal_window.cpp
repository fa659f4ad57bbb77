// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// The yardstick for start-up: a plain Qt Widgets window with the calculator's six controls in
// the same places and captions, and nothing else (no translations, no fonts, no pictures, no
// icon of its own). It does the same visible work as the calculator: first a window of the
// splash's size with its three captions, shown and painted before the main window is made and
// closed once it is, as the calculator's splash is; then the main window, where "=" is the
// default button, which the windowsvista style pulses once the window is active (its pixels
// change for a while after the first full paint, which moves "visually complete"), and the
// first box has the focus with its blinking cursor.
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The splash: a window without a caption bar, 331 x 200 at 96 dpi, painted before anything
  // else is made (its expose is what paints it).
  auto* splash = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint);
  splash->setFixedSize(331, 200);
  (new QLabel(QStringLiteral("Veltano"), splash))->setGeometry(0, 56, 331, 32);
  (new QLabel(QStringLiteral("Ver.1.1.2"), splash))->setGeometry(0, 104, 331, 17);
  (new QLabel(QStringLiteral("© 2003-2026 Veltano"), splash))->setGeometry(154, 176, 177, 17);
  splash->show();
  const QDeadlineTimer deadline(1000);
  while (splash->windowHandle() != nullptr && !splash->windowHandle()->isExposed() &&
         !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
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
  delete splash;
  window.show();
  return QApplication::exec();
}
