// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <optional>

namespace gui {

// Message-box flags and answers, with the numbers the program's texts are written against.
enum MsgBoxFlag : int {
  vbOKOnly = 0,
  vbYesNo = 4,
  vbCritical = 16,
  vbDefaultButton2 = 256,
};

enum MsgBoxResult : int {
  vbOK = 1,
  vbYes = 6,
  vbNo = 7,
};

// The low three bits of the flags choose the buttons.
constexpr bool AsksYesOrNo(int flags) { return (flags & 0x7) == vbYesNo; }

struct MessageBoxRequest {
  QString Prompt;  // line breaks are CR LF
  int Flags = vbOKOnly;
  QString Title;
};

// Shows a message box and waits for the answer. The platform's own is a QMessageBox; tests
// install one that records the request and answers as the test says.
class MessageBoxPresenter {
 public:
  virtual ~MessageBoxPresenter() = default;
  virtual int Present(const MessageBoxRequest& request) = 0;

  static MessageBoxPresenter& Platform();
};

// A modal message box over the active window. Without a title it carries the application title.
int MsgBox(const QString& prompt, int flags = vbOKOnly,
           const std::optional<QString>& title = std::nullopt);

}  // namespace gui
