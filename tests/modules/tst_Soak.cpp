// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Long use in one process: the version dialog opened and closed 200 times, "=" pressed 10,000
// times with errors among the answers. Leaks are LeakSanitizer's to find (the sanitizer build
// runs this too); here the resident memory must stay where it was after warming up.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// windows.h first: psapi.h builds on its types.
#include <psapi.h>
#endif

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ModalAnswer.h"
#include "ScopedService.h"
#include "forms/frmAbout.h"
#include "forms/frmMain.h"
#include "modules/Module1.h"
#include "platform/gui/services/MessageBoxPresenter.h"
#include "platform/gui/services/ProcessTerminator.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELTANO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTANO_ASAN 1
#endif
#endif

using namespace Qt::StringLiterals;

namespace {

// Answers every box without keeping it, so that the test itself holds no growing record.
class CountingMessageBox final : public gui::MessageBoxPresenter {
 public:
  int Present(const gui::MessageBoxRequest&) override {
    ++Count;
    return gui::vbOK;
  }
  int Count = 0;
};

class IgnoringTerminator final : public gui::ProcessTerminator {
 public:
  void End(int) override { ++Count; }
  int Count = 0;
};

long ResidentKilobytes() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    return -1;
  }
  return static_cast<long>(counters.WorkingSetSize / 1024);
#else
  QFile status(u"/proc/self/status"_s);
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) {
      return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
  }
  return -1;
#endif
}

}  // namespace

class tst_Soak : public QObject {
  Q_OBJECT

 private slots:
  void longUseKeepsItsMemory();

 private:
  void Round(int dialogs, int presses);

  frmMain* calculator_ = nullptr;
  CountingMessageBox boxes_;
};

void tst_Soak::Round(int dialogs, int presses) {
  auto* wa = calculator_->findChild<QLineEdit*>("txtWa");
  auto* wr = calculator_->findChild<QLineEdit*>("txtWr");
  auto* equals = calculator_->findChild<QPushButton*>("cmdKe");
  auto* about = calculator_->findChild<QPushButton*>("cmdAbout");
  for (int i = 0; i < dialogs; ++i) {
    const testing_support::ModalAnswer answer([](QWidget& modal) {
      if (auto* dialog = qobject_cast<frmAbout*>(&modal)) {
        dialog->cmdOK->click();
      }
    });
    about->click();
    QCOMPARE(answer.Failure(), QString());
  }
  // A mix of answers: results, type mismatches, empty boxes and the full count to overflow.
  static const char* const kInputs[][2] = {{"7", "2"},   {"abc", "2"}, {"", "3"},
                                           {"1.1", "1"}, {"5", "0"},   {"-7", "3"}};
  for (int i = 0; i < presses; ++i) {
    const auto& input = kInputs[i % 6];
    wa->setText(QString::fromLatin1(input[0]));
    wr->setText(QString::fromLatin1(input[1]));
    equals->click();
  }
}

void tst_Soak::longUseKeepsItsMemory() {
  const testing_support::ScopedService<gui::MessageBoxPresenter> boxes(&boxes_);
  IgnoringTerminator terminator;
  const testing_support::ScopedService<gui::ProcessTerminator> ending(&terminator);
  calculator_ = Module1::LoadMainForm();
  calculator_->show();
  QVERIFY(QTest::qWaitForWindowActive(calculator_));

  Round(20, 1000);  // caches, fonts and the allocator settle
  QVERIFY(!QTest::currentTestFailed());
  const long before = ResidentKilobytes();
  QVERIFY(before > 0);
  const int boxesBefore = boxes_.Count;
  Round(200, 10000);
  QVERIFY(!QTest::currentTestFailed());
  const long after = ResidentKilobytes();
  qInfo("resident memory: %ld kB after warming up, %ld kB after 200 dialogs and 10000 presses",
        before, after);

  QCOMPARE(boxes_.Count - boxesBefore, 6666);  // four of every six inputs fail
  QCOMPARE(terminator.Count, 0);
#ifndef VELTANO_ASAN
  // The sanitizer's quarantine keeps freed memory on purpose; there only leaks count.
  QVERIFY2(after - before < 2048, qPrintable(QString::number(after - before)));
#endif
  delete calculator_;
}

QTEST_MAIN(tst_Soak)
#include "tst_Soak.moc"
