// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Drives an installed Veltano for Windows as a user would, from inside Wine's virtual desktop:
// keys go in through SendInput, what shows is read from the windows and their pixels.
//
//   win_e2e_probe VELTANO.EXE TOOL.EXE [--scale PERCENT] [--shots DIR]
//
// TOOL.EXE is the program the registry names as the system-information tool; it leaves
// "TOOL.EXE.ran" when it starts. At the scale of 100 % (96 dpi) the probe works the whole
// program; at another scale (the user's LogPixels, 144 dpi for 150 %) it checks that each window
// has grown by that much, and takes its screenshots. Prints one line per check and exits 0
// when all held.
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "WinProbe.h"

namespace {

using win_probe::FindShown;
using win_probe::Key;
using win_probe::Screenshot;
using win_probe::Type;
using win_probe::VersionString;
using win_probe::WaitForForeground;
using win_probe::WaitForText;
using win_probe::WaitForWindow;
using win_probe::WaitUntilGone;

int failures = 0;

// The user's scale in percent; the program's windows grow by it.
int scale = 100;

// A length of the 96-dpi layout at the user's scale, rounded half up as Qt rounds it.
LONG Scaled(LONG pixels) { return (pixels * scale + 50) / 100; }

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  std::fflush(stdout);
  failures += ok ? 0 : 1;
}

// The pixels of a part of a window's client area, as the screen shows them.
std::vector<COLORREF> Pixels(HWND window, RECT part) {
  POINT origin{part.left, part.top};
  ClientToScreen(window, &origin);
  HDC screen = GetDC(nullptr);
  std::vector<COLORREF> pixels;
  for (LONG y = 0; y < part.bottom - part.top; ++y) {
    for (LONG x = 0; x < part.right - part.left; ++x) {
      pixels.push_back(GetPixel(screen, origin.x + x, origin.y + y));
    }
  }
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Waits until the pixels of the part hold still (two readings 20 ms apart agree) and are as
// WANTED, 5 s at most; the last reading is kept in SEEN either way.
bool PixelsBecome(HWND window, RECT part,
                  const std::function<bool(const std::vector<COLORREF>&)>& wanted,
                  std::vector<COLORREF>& seen) {
  const DWORD until = GetTickCount() + 5000;
  seen = Pixels(window, part);
  for (;;) {
    Sleep(20);
    std::vector<COLORREF> again = Pixels(window, part);
    const bool still = again == seen;
    seen = std::move(again);
    if (still && wanted(seen)) {
      return true;
    }
    if (GetTickCount() > until) {
      std::printf("the pixels were not as wanted 5 s later%s\n",
                  still ? "" : " (they still changed)");
      return false;
    }
  }
}

bool AllOneColour(const std::vector<COLORREF>& pixels) {
  for (COLORREF pixel : pixels) {
    if (pixel != pixels.front()) {
      return false;
    }
  }
  return true;
}

// The application manifest the file carries (resource 1 of type RT_MANIFEST), as Windows reads
// it when the program starts.
std::string Manifest(const std::wstring& file) {
  HMODULE module = LoadLibraryExW(file.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    return {};
  }
  std::string text;
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
    if (HGLOBAL loaded = LoadResource(module, found)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    }
  }
  FreeLibrary(module);
  return text;
}

bool Holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

struct Splash {
  DWORD Process = 0;
  HWND Window = nullptr;
  std::wstring Title;
  LONG_PTR Style = 0;
  RECT Client{};  // on the screen
};

// The splash: the first window of the program with the client area 331 x 200, at scale. It
// stands only while the calculator loads, a few milliseconds under Wine 10, and may go while
// it is read: a reading that a window gone or changed meanwhile has torn is not taken.
BOOL CALLBACK FindSplash(HWND window, LPARAM found) {
  auto* splash = reinterpret_cast<Splash*>(found);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != splash->Process) {
    return TRUE;
  }
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  RECT client{};
  POINT corner{0, 0};
  if ((style & WS_VISIBLE) == 0 || !GetClientRect(window, &client) ||
      !ClientToScreen(window, &corner) || client.right != Scaled(331) ||
      client.bottom != Scaled(200)) {
    return TRUE;
  }
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  POINT again{0, 0};
  if (GetWindowLongPtrW(window, GWL_STYLE) != style || !ClientToScreen(window, &again) ||
      again.x != corner.x || again.y != corner.y) {
    return TRUE;
  }
  splash->Window = window;
  splash->Title = title;
  splash->Style = style;
  splash->Client = {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
  return FALSE;
}

bool ToolStarted(const std::wstring& tool) {
  const std::wstring marker = tool + L".ran";
  for (int i = 0; i < 200; ++i) {
    if (GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) {
      return true;
    }
    Sleep(50);
  }
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Aware of each monitor's DPI, as Veltano is: Windows would otherwise show this program the
  // other windows' sizes scaled back to 96 dpi, and a window at 150 % would read as 100 %.
  if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
    std::printf("FAILED: the probe could not declare itself DPI-aware (error %lu)\n",
                GetLastError());
    return 1;
  }
  std::wstring shots;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (std::wcscmp(argv[i], L"--scale") == 0) {
      scale = _wtoi(argv[i + 1]);
    } else if (std::wcscmp(argv[i], L"--shots") == 0) {
      shots = argv[i + 1];
    }
  }
  if (argc < 3 || argc % 2 == 0 || scale < 100) {
    std::printf("usage: win_e2e_probe VELTANO.EXE TOOL.EXE [--scale PERCENT] [--shots DIR]\n");
    return 2;
  }
  const std::wstring program = argv[1];
  const std::wstring tool = argv[2];
  const bool whole = scale == 100;
  // Screenshots are named after the scale: main-150.bmp.
  const auto shot = [&](const wchar_t* name) {
    Screenshot(shots, (std::wstring(name) + L"-" + std::to_wstring(scale)).c_str());
  };
  std::printf("at %d %%\n", scale);

  Check(VersionString(program, L"ProductName") == L"Veltano", "the program is named Veltano");
  Check(VersionString(program, L"FileVersion") == L"1.1.2", "its version is 1.1.2");
  Check(VersionString(program, L"FileDescription") ==
            L"割り算をして、その余りを独自の方法で求めます。",
        "its description is the product description");
  Check(!VersionString(program, L"LegalCopyright").empty(), "it carries a copyright line");
  const std::string manifest = Manifest(program);
  if (whole) {
    std::printf("its manifest:\n%s\n", manifest.c_str());
  }
  Check(Holds(manifest, "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
        "its manifest asks to run as the invoker");
  Check(Holds(manifest, "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}") &&      // 7
            Holds(manifest, "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}") &&  // 8
            Holds(manifest, "{1f676c76-80e1-4239-95bb-83d0f6d0da78}") &&  // 8.1
            Holds(manifest, "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"),    // 10 and 11
        "it names Windows 7, 8, 8.1, 10 and 11 as supported");
  Check(Holds(manifest, ">PerMonitorV2</dpiAwareness>") && Holds(manifest, ">true/pm</dpiAware>"),
        "it is aware of each monitor's DPI, as Qt asks at start");
  Check(!Holds(manifest, "activeCodePage"), "it leaves the code page the system's");

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    Check(false, "the program starts");
    return 1;
  }
  // The splash stands only while the calculator loads: look for it until the calculator shows.
  Splash splash;
  splash.Process = process.dwProcessId;
  HWND calculator = nullptr;
  const DWORD until = GetTickCount() + 30000;
  while (calculator == nullptr && GetTickCount() < until) {
    if (splash.Window == nullptr) {
      EnumWindows(FindSplash, reinterpret_cast<LPARAM>(&splash));
    }
    calculator = FindShown(L"Veltano");
    // Without a pause until the splash is found: it may stand for less than one.
    if (splash.Window != nullptr) {
      Sleep(2);
    }
  }
  std::printf("splash client area %ld x %ld\n", Scaled(331), Scaled(200));
  Check(splash.Window != nullptr, "a splash of 331 x 200 at scale shows first");
  Check((splash.Style & WS_CAPTION) == WS_BORDER && (splash.Style & WS_THICKFRAME) == 0,
        "it has a thin border and no caption");
  Check(splash.Window != nullptr && splash.Title.empty(), "its task-bar button has no name");
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Twice the distance of the client area's centre from the screen's, in device pixels. Qt
  // centres it in the layout's pixels, which at 150 % are one and a half of the screen's.
  const LONG offX = splash.Client.left + splash.Client.right - (work.left + work.right);
  const LONG offY = splash.Client.top + splash.Client.bottom - (work.top + work.bottom);
  std::printf("splash centre off by %ld/2, %ld/2 pixels\n", offX, offY);
  const LONG allowed = 2 * (Scaled(1) - 1) + 1;
  Check(offX >= -allowed && offX <= allowed && offY >= -allowed && offY <= allowed,
        "it is centred on the screen, to a pixel of the layout");
  Check(calculator != nullptr, "the window Veltano appears");
  if (calculator == nullptr) {
    TerminateProcess(process.hProcess, 1);
    return 1;
  }
  RECT client{};
  GetClientRect(calculator, &client);
  std::printf("client area %ld x %ld\n", client.right, client.bottom);
  Check(client.right == Scaled(439) && client.bottom == Scaled(55),
        "its client area is 439 x 55 at scale");
  // Keys go to the window in front; each step below waits for what its keys bring about.
  Check(WaitForForeground(calculator), "the window Veltano comes to the front");
  if (!whole) {
    Type("7");
    Key(VK_TAB);
    Type("2");
    Key(VK_RETURN);
    Check(WaitForText(calculator, L"3...1"), "7, Tab, 2, Enter shows 3...1");
    shot(L"main");
    // The divisor emptied: the box that asks for it.
    Key(VK_BACK);
    Key(VK_RETURN);
    const HWND box = WaitForWindow(L"ｴﾗｰ1");
    Check(box != nullptr, "an empty divisor brings the box ｴﾗｰ1");
    // Enter goes to the box once it is in front, not to the calculator below it.
    Check(box != nullptr && WaitForForeground(box), "the box is in front");
    shot(L"error");
    Key(VK_RETURN);
    Check(WaitUntilGone(L"ｴﾗｰ1"), "Enter closes it");
    Check(WaitForForeground(calculator), "the window Veltano is in front again");
  }

  // lblA: 208, 8, 225 x 17 in the client area. What it shows is read twice: its text through
  // UI Automation, which tells when Enter has been taken, and its pixels, which must then
  // settle the same for three divisions whose answer is 3...1 and differently for one whose
  // answer is 2...1. Each division's answer differs from the one before it, so that each text
  // awaited is a new one.
  const RECT result{208, 8, 433, 25};
  std::vector<COLORREF> seen;
  // From the divisor box, where Enter leaves the focus: Tab goes round to the dividend box and
  // selects its text, which Backspace takes away.
  const auto calculate = [](const char* dividend, const char* divisor) {
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_BACK);
    Type(dividend);
    Key(VK_TAB);
    Key(VK_BACK);
    Type(divisor);
    Key(VK_RETURN);
  };
  const std::vector<COLORREF> empty = whole ? Pixels(calculator, result) : std::vector<COLORREF>();
  if (whole) {
    Type("7");
    Key(VK_TAB);
    Type("2");
    Key(VK_RETURN);
    Check(WaitForText(calculator, L"3...1"), "7, Tab, 2, Enter shows 3...1");
    const auto aResult = [](const std::vector<COLORREF>& pixels) { return !AllOneColour(pixels); };
    Check(AllOneColour(empty) && PixelsBecome(calculator, result, aResult, seen),
          "it is drawn where there was nothing");
    const std::vector<COLORREF> sevenByTwo = seen;
    shot(L"main");
    const auto same = [](const std::vector<COLORREF>& as) {
      return [as](const std::vector<COLORREF>& pixels) { return pixels == as; };
    };
    calculate("7", "3");
    Check(WaitForText(calculator, L"2...1"), "7 and 3 show 2...1");
    Check(PixelsBecome(
              calculator, result,
              [&](const std::vector<COLORREF>& pixels) { return pixels != sevenByTwo; }, seen),
          "drawn otherwise than 3...1");
    const std::vector<COLORREF> sevenByThree = seen;
    calculate("10", "3");
    Check(WaitForText(calculator, L"3...1"), "10 and 3 show 3...1");
    Check(PixelsBecome(calculator, result, same(sevenByTwo), seen), "drawn as 7 and 2 drew it");
    calculate("7", "3");
    Check(WaitForText(calculator, L"2...1"), "7 and 3 again show 2...1");
    Check(PixelsBecome(calculator, result, same(sevenByThree), seen), "drawn as before");
    calculate("13", "4");
    Check(WaitForText(calculator, L"3...1"), "13 and 4 show 3...1");
    Check(PixelsBecome(calculator, result, same(sevenByTwo), seen), "drawn as 7 and 2 drew it");

    // Empty the dividend: the box that asks for it.
    calculate("", "2");
    HWND box = WaitForWindow(L"ｴﾗｰ2");
    Check(box != nullptr, "an empty dividend brings the box ｴﾗｰ2");
    Check(box != nullptr && WaitForForeground(box), "the box is in front");
    shot(L"error");
    Key(VK_RETURN);
    Check(WaitUntilGone(L"ｴﾗｰ2"), "Enter closes it");
    Check(WaitForForeground(calculator), "the window Veltano is in front again");
    Check(WaitForText(calculator, L"3...1") &&
              PixelsBecome(calculator, result, same(sevenByTwo), seen),
          "the result stays");
    // Empty the divisor too: the divisor is asked for first.
    calculate("", "");
    box = WaitForWindow(L"ｴﾗｰ1");
    Check(box != nullptr, "both boxes empty bring the box ｴﾗｰ1");
    Check(box != nullptr && WaitForForeground(box), "the box is in front");
    Key(VK_RETURN);
    Check(WaitUntilGone(L"ｴﾗｰ1"), "Enter closes it");
    Check(WaitForForeground(calculator), "the window Veltano is in front again");
  }

  Key('A', true);
  HWND about = WaitForWindow(L"Veltano のﾊﾞｰｼﾞｮﾝ情報");
  Check(about != nullptr, "Alt+A opens the version dialog");
  if (about != nullptr) {
    RECT aboutClient{};
    GetClientRect(about, &aboutClient);
    POINT corner{0, 0};
    ClientToScreen(about, &corner);
    std::printf("version dialog: client area %ld x %ld at %ld, %ld\n", aboutClient.right,
                aboutClient.bottom, corner.x, corner.y);
    Check(aboutClient.right == Scaled(382) && aboutClient.bottom == Scaled(321),
          "its client area is 382 x 321 at scale");
    Check(corner.x == Scaled(156) && corner.y == Scaled(129), "it opens at 156, 129 at scale");
    Check(WaitForForeground(about), "it is in front");
    shot(L"about");
    if (whole) {
      Key('S', true);
      Check(ToolStarted(tool), "Alt+S starts exactly the tool the registry names");
      Check(WaitForForeground(about), "the version dialog is in front again");
    }
    Key(VK_ESCAPE);
    Check(WaitUntilGone(L"Veltano のﾊﾞｰｼﾞｮﾝ情報"), "Escape closes the dialog");
  }

  PostMessageW(calculator, WM_CLOSE, 0, 0);
  DWORD exitCode = STILL_ACTIVE;
  if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &exitCode);
  } else {
    TerminateProcess(process.hProcess, 1);
  }
  std::printf("exit code %lu\n", exitCode);
  Check(exitCode == 0, "closing the window ends the program with exit code 0");
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::printf("%s\n", failures == 0 ? "all checks held" : "some checks failed");
  return failures == 0 ? 0 : 1;
}
