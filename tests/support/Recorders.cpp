/*
 * Each double installs itself as the gui service when built, appends what it receives to a public
 * list, and installs null when destroyed.
 */
#include "Recorders.h"

namespace testing_support {

RecordingMessageBox::RecordingMessageBox() { gui::InstallMessageBoxPresenter(this); }

RecordingMessageBox::~RecordingMessageBox() { gui::InstallMessageBoxPresenter(nullptr); }

int RecordingMessageBox::Present(const gui::MessageBoxRequest& request) {
  Requests.append(request);
  if (OnPresent) {
    OnPresent(request);
  }
  if (!Answers.isEmpty()) {
    return Answers.takeFirst();
  }
  // Only the low three bits are compared, so higher flags do not change the default answer.
  return (request.Flags & 0x7) == gui::vbYesNo ? gui::vbNo : gui::vbOK;
}

RecordingTerminator::RecordingTerminator() { gui::InstallProcessTerminator(this); }

RecordingTerminator::~RecordingTerminator() { gui::InstallProcessTerminator(nullptr); }

void RecordingTerminator::End(int exitCode) { ExitCodes.append(exitCode); }

}  // namespace testing_support
