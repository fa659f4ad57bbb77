// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Start-up of a Windows program as a user sees it, from inside Wine's virtual desktop (or on
// Windows): launch until its window titled NAME shows, and until that window's pixels stop
// changing (visually complete); then its working set once it has settled. The counterpart of
// tests/support/x11_probe for the Windows build.
//
//   win_startup_probe NAME SETTLE_MS PROGRAM.EXE
//
// Prints "shown_ms=", "complete_ms=" and "rss_kb=" lines, closes the window and exits 0, or
// exits 1 when the window never showed.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Search {
  const wchar_t* Title;
  DWORD Process;
  HWND Found = nullptr;
};

BOOL CALLBACK Match(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<Search*>(search);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  if (process == wanted->Process && IsWindowVisible(window) &&
      std::wcscmp(title, wanted->Title) == 0) {
    wanted->Found = window;
    return FALSE;
  }
  return TRUE;
}

// The client area's pixels as the screen shows them.
std::vector<COLORREF> Pixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = client.right;
  info.biHeight = -client.bottom;
  info.biPlanes = 1;
  info.biBitCount = 32;
  std::vector<COLORREF> pixels(static_cast<std::size_t>(client.right) *
                               static_cast<std::size_t>(client.bottom));
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(client.bottom), pixels.data(),
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::printf("usage: win_startup_probe NAME SETTLE_MS PROGRAM.EXE\n");
    return 2;
  }
  // Aware of each monitor's DPI, as the programs it measures are: it reads their pixels, which
  // Windows would otherwise scale back to 96 dpi for it.
  if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
    std::printf("error=not DPI-aware (%lu)\n", GetLastError());
    return 1;
  }
  const wchar_t* title = argv[1];
  const int settleMs = _wtoi(argv[2]);
  const std::wstring program = argv[3];
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const Clock::time_point start = Clock::now();
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    std::printf("error=cannot start\n");
    return 1;
  }
  Search search{title, process.dwProcessId};
  while (search.Found == nullptr && MsSince(start) < 30000) {
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    if (search.Found == nullptr) {
      Sleep(1);
    }
  }
  if (search.Found == nullptr) {
    TerminateProcess(process.hProcess, 1);
    std::printf("error=no window\n");
    return 1;
  }
  const double shown = MsSince(start);
  // Visually complete: the last time the pixels changed, once they have stood still for the
  // settling time.
  std::vector<COLORREF> last = Pixels(search.Found);
  double complete = MsSince(start);
  while (MsSince(start) - complete < settleMs) {
    Sleep(2);
    std::vector<COLORREF> now = Pixels(search.Found);
    if (now != last) {
      last = std::move(now);
      complete = MsSince(start);
    }
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
  std::printf("shown_ms=%.1f\ncomplete_ms=%.1f\nrss_kb=%zu\n", shown, complete,
              memory.WorkingSetSize / 1024);
  PostMessageW(search.Found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}
