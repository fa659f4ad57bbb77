// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Long use in one process: the version dialog opened and closed 200 times, "=" pressed 10,000
// times with errors among the answers. Leaks are LeakSanitizer's to find (the sanitizer build
// runs this too); here the resident memory must stay where it was after warming up. On Linux
// one such round may add less than 2 MB. Under Wine the process's working set grows for a few
// rounds whatever the program does, and a round may move it by a megabyte either way when
// the machine is busy (Wine's heap and Qt's caches settle; a plain QDialog with the same Qt
// moves it by 20-150 kB a round): there rounds go on until Veltano's growth levels off, the
// same number of rounds of plain dialogs follow, and Veltano may not grow by more than they
// moved it.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// windows.h first: psapi.h builds on its types.
#include <psapi.h>
#endif

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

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
  void PlainRound(int dialogs);

  frmMain* calculator_ = nullptr;
  CountingMessageBox boxes_;
};

// One round of use: the version dialog opened and closed by its OK button DIALOGS times, then
// "=" pressed PRESSES times.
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

// What Veltano cannot help: a modal QDialog of Qt's own with a label and a button, over the
// calculator, opened and closed by its button DIALOGS times.
void tst_Soak::PlainRound(int dialogs) {
  for (int i = 0; i < dialogs; ++i) {
    QDialog dialog(calculator_);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(u"Qt"_s, &dialog));
    auto* ok = new QPushButton(u"OK"_s, &dialog);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    const testing_support::ModalAnswer answer([ok](QWidget& modal) {
      if (&modal == ok->window()) {
        ok->click();
      }
    });
    dialog.exec();
    QCOMPARE(answer.Failure(), QString());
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
#ifdef _WIN32
  // Rounds of 200 dialogs and 10000 presses until Veltano's growth has stopped falling (at
  // least three rounds, at most five), then as many rounds of 200 plain dialogs after one of
  // their own to warm up. Each is measured from the end of the round before it: what a round
  // takes and the next gives back is no growth. Each round's figures are printed.
  constexpr int kLeastRounds = 3;
  constexpr int kMostRounds = 5;
  std::vector<long> veltano;
  const int boxesBefore = boxes_.Count;
  long last = ResidentKilobytes();
  QVERIFY(last > 0);
  while (static_cast<int>(veltano.size()) < kMostRounds) {
    Round(200, 10000);
    QVERIFY(!QTest::currentTestFailed());
    const long now = ResidentKilobytes();
    veltano.push_back(now - last);
    last = now;
    const auto rounds = veltano.size();
    qInfo("Veltano, round %d (200 dialogs, 10000 presses): %ld kB, %ld kB in all",
          static_cast<int>(rounds), veltano.back(), now);
    if (static_cast<int>(rounds) >= kLeastRounds && veltano[rounds - 1] >= veltano[rounds - 2]) {
      break;
    }
  }
  QCOMPARE(boxes_.Count - boxesBefore, 6666 * static_cast<int>(veltano.size()));
  QCOMPARE(terminator.Count, 0);
  PlainRound(200);
  QVERIFY(!QTest::currentTestFailed());
  std::vector<long> plain;
  last = ResidentKilobytes();
  while (plain.size() < veltano.size()) {
    PlainRound(200);
    QVERIFY(!QTest::currentTestFailed());
    const long now = ResidentKilobytes();
    plain.push_back(now - last);
    last = now;
    qInfo("a plain QDialog, round %d (200 dialogs): %ld kB, %ld kB in all",
          static_cast<int>(plain.size()), plain.back(), now);
  }
  // Levelled off: the smaller of Veltano's last two rounds, which a leak raises as much as
  // every round. What Qt and Wine cannot help: the most a round of plain dialogs moved the
  // working set, either way, and what Wine's heap does with the rest of a Veltano round, which
  // also shows 6666 boxes: in runs where nothing leaked it levelled off at 56 to 512 kB against
  // the plain dialogs' 92 kB, while 7 kB kept by each version dialog gave 1480 kB against 240.
  constexpr long kBoxesAndPresses = 600;
  const long levelled = std::min(veltano[veltano.size() - 1], veltano[veltano.size() - 2]);
  long allowed = kBoxesAndPresses;
  for (const long growth : plain) {
    allowed = std::max(allowed, kBoxesAndPresses + (growth < 0 ? -growth : growth));
  }
  const QByteArray figures = QByteArray::number(static_cast<qlonglong>(levelled)) +
                             " kB a round once levelled off, against at most " +
                             QByteArray::number(static_cast<qlonglong>(allowed)) +
                             " kB (a plain QDialog's round and the boxes' and presses' 600)";
  qInfo("Veltano grew by %s", figures.constData());
  QVERIFY2(levelled <= allowed, figures.constData());
#else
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
#endif
  delete calculator_;
}

QTEST_MAIN(tst_Soak)
#include "tst_Soak.moc"
