// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <functional>

#include "ScopedService.h"
#include "platform/gui/services/MessageBoxPresenter.h"

class QMessageBox;

namespace testing_support {

// Shows each message box with the platform's own presenter, as the program does, hands it to
// the measure once it is on screen with the focus, then answers it with Enter (OK, or No in
// the report). Installed for its lifetime. A box that never comes, or never goes, is measured
// by nobody: Measured leaves it out and Failures says what happened to it, so a test that
// checks both cannot pass on a box it never saw.
class MeasuringMessageBox final : public gui::MessageBoxPresenter {
 public:
  using Measure = std::function<void(const gui::MessageBoxRequest& request, QMessageBox& box)>;

  explicit MeasuringMessageBox(Measure measure);

  int Present(const gui::MessageBoxRequest& request) override;

  // Runs before each box is shown.
  std::function<void()> BeforeEach;
  // The titles of the boxes measured and answered, in the order they came.
  QStringList Measured;
  // "title: what went wrong", for every box that was not.
  QStringList Failures;

 private:
  Measure measure_;
  ScopedService<gui::MessageBoxPresenter> installed_{this};
};

}  // namespace testing_support
