// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "MeasuringMessageBox.h"

#include <QMessageBox>
#include <QTest>

#include "ModalAnswer.h"

using namespace Qt::StringLiterals;

namespace testing_support {

// Lets the real presenter show the box while a ModalAnswer, created beforehand, measures it and
// presses Enter from inside the box's event loop. Present then files the title under Measured or
// Failures.
MeasuringMessageBox::MeasuringMessageBox(Measure measure) : measure_(std::move(measure)) {}

int MeasuringMessageBox::Present(const gui::MessageBoxRequest& request) {
  if (BeforeEach) {
    BeforeEach();
  }
  bool measured = false;
  const ModalAnswer answer([&](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      measure_(request, *box);
      measured = true;
    }
    // Enter goes to any modal window, even one that is no message box, so that Present can return
    // and the mismatch be reported.
    QTest::keyClick(&modal, Qt::Key_Return);
  });
  const int answered = gui::MessageBoxPresenter::Platform().Present(request);
  QString failure = answer.Failure();
  if (failure.isEmpty() && !measured) {
    failure = u"the modal window was no message box"_s;
  }
  if (failure.isEmpty()) {
    Measured << request.Title;
  } else {
    Failures << request.Title + u": "_s + failure;
  }
  return answered;
}

}  // namespace testing_support
