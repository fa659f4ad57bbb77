// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <functional>

#include "ScopedService.h"
#include "platform/gui/services/MessageBoxPresenter.h"

namespace testing_support {

// Records every message box and answers from a queue (OK, or No for Yes/No boxes, once the
// queue is empty). Installed for its lifetime.
class RecordingMessageBox final : public gui::MessageBoxPresenter {
 public:
  int Present(const gui::MessageBoxRequest& request) override;

  QList<gui::MessageBoxRequest> Requests;
  QList<int> Answers;
  // Runs inside Present, while the box would be on screen.
  std::function<void(const gui::MessageBoxRequest&)> OnPresent;

 private:
  ScopedService<gui::MessageBoxPresenter> installed_{this};
};

}  // namespace testing_support
