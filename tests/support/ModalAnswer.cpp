// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "ModalAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace testing_support {
namespace {

// AddressSanitizer makes the program several times slower, and the sanitize stage runs as many
// tests at once as the machine has cores: a window that comes in half a second otherwise may
// take seconds there.
#ifdef __SANITIZE_ADDRESS__
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif

void CloseModal(QWidget& modal) {
  // reject() ends a dialog even where close() would be ignored, as by a QMessageBox without an
  // escape button.
  if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
    dialog->reject();
  } else {
    modal.close();
  }
}

}  // namespace

ModalAnswer::ModalAnswer(Answer answer, int allowedMs)
    : answer_(std::move(answer)), allowedMs_(allowedMs * kSlowdown) {
  connect(&timer_, &QTimer::timeout, this, &ModalAnswer::Poll);
  timer_.start(10);
  clock_.start();
}

QString ModalAnswer::Failure() const {
  if (!failure_.isEmpty()) {
    return failure_;
  }
  if (!answered_) {
    return u"no modal window appeared"_s;
  }
  const bool stillOpen = !answeredWindow_.isNull() && answeredWindow_->isVisible();
  return stillOpen ? u"the modal window was still open"_s : QString();
}

void ModalAnswer::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  const bool overTime = clock_.elapsed() > allowedMs_;
  if (!answered_ && failure_.isEmpty() && modal != nullptr && modal->isVisible() &&
      QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == modal) {
    // Set before the callback, since that may run events and re-enter Poll, which must not answer
    // twice.
    answered_ = true;
    answeredWindow_ = modal;
    answer_(*modal);
    return;
  }
  const bool stillOpen = !answeredWindow_.isNull() && answeredWindow_->isVisible();
  if (answered_ && !stillOpen) {
    timer_.stop();
    return;
  }
  if (overTime) {
    // The first reason is kept, and once set it stops later windows from being answered.
    if (failure_.isEmpty()) {
      failure_ = answered_ ? u"the modal window was still open after %1 ms"_s.arg(allowedMs_)
                           : u"no modal window appeared within %1 ms"_s.arg(allowedMs_);
    }
    // Whatever opens from now on closes at once, so the test ends instead of waiting.
    if (modal != nullptr) {
      CloseModal(*modal);
    }
  }
}

}  // namespace testing_support
