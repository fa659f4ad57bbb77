// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

namespace testing_support {

// Answers the next modal window (a message box or a dialog) once it is on screen with the focus
// inside it, and keeps a test from hanging when the window never comes or never goes: after
// the time allowed, it closes whatever modal window is open, so that the code under test
// returns, and records why. Create it before the call that opens the window; check Failure()
// after that call has returned.
class ModalAnswer final : public QObject {
 public:
  using Answer = std::function<void(QWidget& modal)>;

  explicit ModalAnswer(Answer answer, int allowedMs = 5000);

  // Empty when the window came, was answered and closed in time.
  QString Failure() const;

 private:
  void Poll();

  Answer answer_;
  int allowedMs_;
  QTimer timer_;
  QElapsedTimer clock_;
  bool answered_ = false;
  QPointer<QWidget> answeredWindow_;
  QString failure_;
};

}  // namespace testing_support
