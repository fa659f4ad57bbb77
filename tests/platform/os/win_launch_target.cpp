// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Started by the Windows launcher test. It opens a window the way a program started from the
// launcher would (in the show mode its starter asked for) and leaves "<its own path>.ran" with
// five numbers: its argument count, whether a show mode was given, whether that mode is
// SW_SHOWNORMAL, and whether its window ended up visible and in the foreground.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

void Pump(int milliseconds) {
  const DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
  MSG message;
  while (GetTickCount() < until) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

}  // namespace

int main(int argc, char**) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"VeltanoLaunchTarget";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"launch target", WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, 200, 100, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  // SW_SHOWDEFAULT takes the mode from the starter's STARTUPINFO.
  ShowWindow(window, SW_SHOWDEFAULT);
  // Activation reaches a new process's window a moment after it shows; allow two seconds.
  Pump(300);
  for (int i = 0; i < 17 && GetForegroundWindow() != window; ++i) {
    Pump(100);
  }
  const bool visible = IsWindowVisible(window) && !IsIconic(window);
  const bool foreground = GetForegroundWindow() == window;

  wchar_t self[MAX_PATH * 4];
  GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  const std::wstring marker = std::wstring(self) + L".ran";
  if (FILE* out = _wfopen(marker.c_str(), L"w")) {
    std::fprintf(out, "%d %d %d %d %d\n", argc, (startup.dwFlags & STARTF_USESHOWWINDOW) ? 1 : 0,
                 startup.wShowWindow == SW_SHOWNORMAL ? 1 : 0, visible ? 1 : 0, foreground ? 1 : 0);
    std::fclose(out);
  }
  DestroyWindow(window);
  return 0;
}
