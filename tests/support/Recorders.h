#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "platform/gui/MessageBox.h"
#include "platform/gui/ProcessEnd.h"

namespace testing_support {

// Records every message box and answers from a queue (OK, or No for Yes/No boxes, once the
// queue is empty). Installed for its lifetime.
class RecordingMessageBox final : public gui::MessageBoxPresenter {
 public:
  RecordingMessageBox();
  ~RecordingMessageBox() override;

  int Present(const gui::MessageBoxRequest& request) override;

  QList<gui::MessageBoxRequest> Requests;
  QList<int> Answers;
  // Runs inside Present, while the box would be on screen.
  std::function<void(const gui::MessageBoxRequest&)> OnPresent;
};

// Records calls to End instead of ending the process. Installed for its lifetime.
class RecordingTerminator final : public gui::ProcessTerminator {
 public:
  RecordingTerminator();
  ~RecordingTerminator() override;

  void End(int exitCode) override;

  QList<int> ExitCodes;
};

}  // namespace testing_support
