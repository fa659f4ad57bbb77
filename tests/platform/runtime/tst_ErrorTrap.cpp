// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include <QString>
#include <QTest>
#include <new>
#include <stdexcept>

#include "platform/runtime/ErrorTrap.h"
#include "platform/runtime/RuntimeError.h"

using namespace Qt::StringLiterals;

using runtime::ErrorInfo;

namespace {
// Checks how WithErrorTrap turns an exception into the shared Err() record and then runs a
// handler. The tests pass a name, a body and a handler, and read Err() afterwards; this function
// serves as a body that succeeds or a handler that adds nothing.
void Nothing() {}
}  // namespace

class tst_ErrorTrap : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init before each test function. Err() outlives a trap, so without the reset an
  // error of one test would show up in the next.
  void init() { runtime::Err() = ErrorInfo{}; }
  void runsNoHandlerWithoutAnError();
  void recordsARuntimeErrorAndRunsTheHandler();
  void mapsOtherExceptionsToRuntimeErrors();
  void letsAnErrorOfTheHandlerGoUp();
};

void tst_ErrorTrap::runsNoHandlerWithoutAnError() {
  bool handled = false;
  runtime::WithErrorTrap(u"Routine", Nothing, [&] { handled = true; });
  QVERIFY(!handled);
  QCOMPARE(runtime::Err().Number, 0);
}

void tst_ErrorTrap::recordsARuntimeErrorAndRunsTheHandler() {
  int seenInHandler = 0;
  // The throw gives only a number and a system code; the trap's name becomes the source, and the
  // description is the text for 13. The handler reads Err(), so the record must be filled before
  // it runs.
  runtime::WithErrorTrap(
      u"Routine", [] { throw runtime::RuntimeError(13, u"", 5); },
      [&] { seenInHandler = runtime::Err().Number; });
  QCOMPARE(seenInHandler, 13);
  const ErrorInfo& error = runtime::Err();
  QCOMPARE(QString::fromStdU16String(error.Description), u"型が一致しません。"_s);
  QCOMPARE(QString::fromStdU16String(error.Source), u"Routine"_s);
  QCOMPARE(error.SystemErrorCode, 5);

  // A source named at the throw wins over the trap's name: "Inner" stays, not "Outer".
  const auto overflowInside = [] { throw runtime::RuntimeError(6, u"Inner"); };
  runtime::WithErrorTrap(u"Outer", overflowInside, Nothing);
  QCOMPARE(runtime::Err().Number, 6);
  QCOMPARE(QString::fromStdU16String(runtime::Err().Source), u"Inner"_s);
  QCOMPARE(QString::fromStdU16String(runtime::Err().Description), u"オーバーフローしました。"_s);
}

void tst_ErrorTrap::mapsOtherExceptionsToRuntimeErrors() {
  const auto outOfMemory = [] { throw std::bad_alloc(); };
  runtime::WithErrorTrap(u"Routine", outOfMemory, Nothing);
  QCOMPARE(runtime::Err().Number, 7);
  const auto logicError = [] { throw std::logic_error("x"); };
  runtime::WithErrorTrap(u"Routine", logicError, Nothing);
  QCOMPARE(runtime::Err().Number, 51);
  // An int has no std::exception base, so the trap must catch more than that type to map it to 51.
  const auto notAnException = [] { throw 42; };
  runtime::WithErrorTrap(u"Routine", notAnException, Nothing);
  QCOMPARE(runtime::Err().Number, 51);
  QVERIFY(!runtime::Err().Description.empty());
}

void tst_ErrorTrap::letsAnErrorOfTheHandlerGoUp() {
  bool outerHandled = false;
  runtime::WithErrorTrap(
      u"Outer",
      [] {
        // The inner handler fails with 6 while dealing with 13. Its own trap lets that through,
        // and the outer one records 6 over 13 and runs its handler.
        runtime::WithErrorTrap(
            u"Inner", [] { throw runtime::RuntimeError(13, u""); },
            [] { throw runtime::RuntimeError(6, u""); });
      },
      [&] { outerHandled = true; });
  QVERIFY(outerHandled);
  QCOMPARE(runtime::Err().Number, 6);
  QCOMPARE(QString::fromStdU16String(runtime::Err().Source), u"Outer"_s);
}

QTEST_GUILESS_MAIN(tst_ErrorTrap)
#include "tst_ErrorTrap.moc"
