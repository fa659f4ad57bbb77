// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Windows: CreateProcessW with the program named as the application itself, so that no
// command-line parsing decides what runs.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/os/ProgramLauncher.h"

namespace os {
namespace {

class WindowsProgramLauncher final : public ProgramLauncher {
 public:
  std::int32_t Start(std::u16string_view programFile) override {
    const std::wstring application(programFile.begin(), programFile.end());
    // A NUL inside would end the name early for Windows: another file would start.
    if (application.empty() || application.find(L'\0') != std::wstring::npos) {
      return ERROR_FILE_NOT_FOUND;
    }
    // The application name decides what runs; the command line only repeats it, quoted, as
    // the program's argv[0].
    std::wstring commandLine = L"\"" + application + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process)) {
      return static_cast<std::int32_t>(GetLastError());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
  }
};

}  // namespace

ProgramLauncher& ProgramLauncher::Platform() {
  static WindowsProgramLauncher launcher;
  return launcher;
}

}  // namespace os
