// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "RecordingMessageBox.h"

namespace testing_support {

// Logs the request first, then runs the hook, so OnPresent may still queue the answer that this
// same call takes.
int RecordingMessageBox::Present(const gui::MessageBoxRequest& request) {
  Requests.append(request);
  if (OnPresent) {
    OnPresent(request);
  }
  if (!Answers.isEmpty()) {
    return Answers.takeFirst();
  }
  return gui::AsksYesOrNo(request.Flags) ? gui::vbNo : gui::vbOK;
}

}  // namespace testing_support
