// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Works Veltano's installer or uninstaller as a user does, from inside Wine's virtual desktop:
// starts it, then takes the steps it is given in turn, keys going in through SendInput.
//
//   win_installer_probe [PROGRAM [ARGUMENT]] -- STEP... [--shots DIR]
//
// Steps:
//   window=TITLE     wait for a window with exactly this title and bring it to the front
//   key=NAME         press enter, escape, tab, space, down or up; alt+X: a letter with Alt
//   message          wait for a message box with a 再試行 button; print its title, text and buttons
//   box=TEXT         wait for a message box whose text begins with TEXT; print it as message does
//   shot=NAME        save the screen as DIR\NAME.bmp (with --shots)
//   close=TITLE      close the window TITLE as its close box does, wait until its program ended
//   button=TEXT      wait until the front window has an enabled button whose caption begins so,
//                    which Enter would press (no other push button has the focus)
//   gone=TITLE       wait until no window has this title
//   ended            wait until PROGRAM has ended; print its exit code
//   version=FILE     print the version information of FILE
// A step that waits fails within 20 seconds, and the probe with exit code 1; otherwise it
// exits 0 when every step was taken.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "WinProbe.h"

namespace {

constexpr DWORD kWaitMs = 20000;

// What the probe started: ended when a step fails, so that nothing is left waiting for keys.
PROCESS_INFORMATION started{};

void Say(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

[[noreturn]] void Fail(const std::wstring& what) {
  Say("FAILED: " + win_probe::Utf8(what));
  if (started.hProcess != nullptr) {
    TerminateProcess(started.hProcess, 1);
  }
  std::exit(1);
}

std::wstring TextOf(HWND window) {
  wchar_t text[2048] = {};
  GetWindowTextW(window, text, 2048);
  return text;
}

struct Box {
  HWND Window = nullptr;
};

// A message box: a dialog with a 再試行 (IDRETRY) button.
BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  HWND retry = GetDlgItem(window, IDRETRY);
  if (IsWindowVisible(window) && retry != nullptr && IsWindowVisible(retry)) {
    reinterpret_cast<Box*>(found)->Window = window;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForBox() {
  const DWORD until = GetTickCount() + kWaitMs;
  do {
    Box box;
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
    if (box.Window != nullptr) {
      return box.Window;
    }
    Sleep(50);
  } while (GetTickCount() < until);
  return nullptr;
}

struct TextSearch {
  const std::wstring* Start;
  HWND Window = nullptr;
};

// A message box: its text is the static control 0xFFFF.
BOOL CALLBACK FindBoxWithText(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<TextSearch*>(search);
  HWND text = GetDlgItem(window, 0xFFFF);
  const bool starts = text != nullptr && TextOf(text).rfind(*wanted->Start, 0) == 0;
  if (IsWindowVisible(window) && starts) {
    wanted->Window = window;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForBoxWithText(const std::wstring& start) {
  const DWORD until = GetTickCount() + kWaitMs;
  do {
    TextSearch search{&start};
    EnumWindows(FindBoxWithText, reinterpret_cast<LPARAM>(&search));
    if (search.Window != nullptr) {
      return search.Window;
    }
    Sleep(50);
  } while (GetTickCount() < until);
  return nullptr;
}

BOOL CALLBACK PrintButton(HWND child, LPARAM) {
  wchar_t kind[32] = {};
  GetClassNameW(child, kind, 32);
  if (_wcsicmp(kind, L"Button") == 0 && IsWindowVisible(child)) {
    Say("  button: " + win_probe::Utf8(TextOf(child)));
  }
  return TRUE;
}

struct ButtonSearch {
  const wchar_t* Caption;
  HWND Found = nullptr;
};

BOOL CALLBACK FindButton(HWND child, LPARAM search) {
  auto* wanted = reinterpret_cast<ButtonSearch*>(search);
  wchar_t kind[32] = {};
  GetClassNameW(child, kind, 32);
  const std::wstring caption = TextOf(child);
  if (_wcsicmp(kind, L"Button") == 0 && IsWindowVisible(child) && IsWindowEnabled(child) &&
      caption.rfind(wanted->Caption, 0) == 0) {
    wanted->Found = child;
    return FALSE;
  }
  return TRUE;
}

bool IsPushButton(HWND window) {
  wchar_t kind[32] = {};
  GetClassNameW(window, kind, 32);
  return _wcsicmp(kind, L"Button") == 0 &&
         (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
}

// Whether Enter would press BUTTON: the keyboard focus is on it, or on no other push button,
// since a push button with the focus takes Enter for itself. The installer's last page has
// 詳細を表示 beside 閉じる, and 閉じる is enabled before it is given the focus.
bool TakesEnter(HWND button) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(button, nullptr), &thread)) {
    return false;
  }
  return thread.hwndFocus == button || thread.hwndFocus == nullptr ||
         !IsPushButton(thread.hwndFocus);
}

WORD KeyNamed(const std::wstring& name) {
  if (name == L"enter") return VK_RETURN;
  if (name == L"escape") return VK_ESCAPE;
  if (name == L"tab") return VK_TAB;
  if (name == L"space") return VK_SPACE;
  if (name == L"down") return VK_DOWN;
  if (name == L"up") return VK_UP;
  Fail(L"no key is called " + name);
}

void CloseAndWait(const std::wstring& title) {
  HWND window = win_probe::WaitForWindow(title.c_str(), kWaitMs);
  if (window == nullptr) {
    Fail(L"there is no window " + title + L" to close");
  }
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  PostMessageW(window, WM_CLOSE, 0, 0);
  if (process == nullptr || WaitForSingleObject(process, kWaitMs) != WAIT_OBJECT_0) {
    Fail(L"closing " + title + L" ends its program");
  }
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  CloseHandle(process);
  Say("closed " + win_probe::Utf8(title) + ", its program ended with " + std::to_string(code));
}

void PrintVersion(const std::wstring& file) {
  Say("version information of " + win_probe::Utf8(file) + ":");
  for (const wchar_t* name :
       {L"ProductName", L"FileDescription", L"FileVersion", L"ProductVersion", L"LegalCopyright"}) {
    Say("  " + win_probe::Utf8(name) + "=" + win_probe::Utf8(win_probe::VersionString(file, name)));
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int first = 1;
  std::vector<std::wstring> program;
  while (first < argc && std::wcscmp(argv[first], L"--") != 0) {
    program.emplace_back(argv[first++]);
  }
  if (first == argc || program.size() > 2) {
    Say("usage: win_installer_probe [PROGRAM [ARGUMENT]] -- STEP... [--shots DIR]");
    return 2;
  }
  std::vector<std::wstring> steps(argv + first + 1, argv + argc);
  std::wstring shots;
  if (steps.size() >= 2 && steps[steps.size() - 2] == L"--shots") {
    shots = steps.back();
    steps.resize(steps.size() - 2);
  }

  if (!program.empty()) {
    std::wstring commandLine = L"\"" + program[0] + L"\"";
    if (program.size() == 2) {
      commandLine += L" " + program[1];
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program[0].c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
      Fail(L"starting " + commandLine);
    }
    Say("started " + win_probe::Utf8(commandLine));
  }

  for (const std::wstring& step : steps) {
    const std::size_t equals = step.find(L'=');
    const std::wstring verb = step.substr(0, equals);
    const std::wstring value = equals == std::wstring::npos ? L"" : step.substr(equals + 1);
    if (verb == L"window") {
      HWND window = win_probe::WaitForWindow(value.c_str(), kWaitMs);
      if (window == nullptr) {
        Fail(L"the window " + value + L" appears");
      }
      if (!win_probe::WaitForForeground(window, kWaitMs)) {
        Fail(L"the window " + value + L" comes to the front");
      }
      Say("the window " + win_probe::Utf8(value));
    } else if (verb == L"key") {
      if (value.size() == 5 && value.rfind(L"alt+", 0) == 0 && iswalpha(value[4])) {
        win_probe::Key(static_cast<WORD>(towupper(value[4])), true);
      } else {
        win_probe::Key(KeyNamed(value));
      }
    } else if (verb == L"message" || verb == L"box") {
      HWND box = verb == L"box" ? WaitForBoxWithText(value) : WaitForBox();
      if (box == nullptr) {
        Fail(verb == L"box" ? L"a message box saying " + value + L"… appears"
                            : L"a message box with 再試行 appears");
      }
      if (!win_probe::WaitForForeground(box, kWaitMs)) {
        Fail(L"the message box comes to the front");
      }
      Say("message box \"" + win_probe::Utf8(TextOf(box)) + "\":");
      Say(win_probe::Utf8(TextOf(GetDlgItem(box, 0xFFFF))));
      EnumChildWindows(box, PrintButton, 0);
    } else if (verb == L"shot") {
      win_probe::Screenshot(shots, value.c_str());
    } else if (verb == L"close") {
      CloseAndWait(value);
    } else if (verb == L"button") {
      const DWORD until = GetTickCount() + kWaitMs;
      ButtonSearch search{value.c_str()};
      while (!(search.Found && TakesEnter(search.Found)) && GetTickCount() < until) {
        search.Found = nullptr;
        EnumChildWindows(GetForegroundWindow(), FindButton, reinterpret_cast<LPARAM>(&search));
        Sleep(100);
      }
      if (!search.Found || !TakesEnter(search.Found)) {
        Fail(L"a button " + value + L" can be pressed");
      }
      Say("the button " + win_probe::Utf8(value));
    } else if (verb == L"gone") {
      if (!win_probe::WaitUntilGone(value.c_str(), kWaitMs)) {
        Fail(L"the window " + value + L" goes");
      }
      Say("the window " + win_probe::Utf8(value) + " is gone");
    } else if (verb == L"ended") {
      if (started.hProcess == nullptr ||
          WaitForSingleObject(started.hProcess, kWaitMs) != WAIT_OBJECT_0) {
        Fail(L"the program ends");
      }
      DWORD code = 0;
      GetExitCodeProcess(started.hProcess, &code);
      Say("it ended with exit code " + std::to_string(code));
    } else if (verb == L"version") {
      PrintVersion(value);
    } else {
      Fail(L"no step is called " + step);
    }
  }
  return 0;
}
