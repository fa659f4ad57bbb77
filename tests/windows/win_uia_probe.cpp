// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// A UI Automation client, as a screen reader is one, working a running Veltano from another
// process: it asks Windows for the calculator's element (which makes Qt's accessibility start,
// as a screen reader's first request does), types 7 ÷ 2 and presses Enter twice, and reads the
// names of the window's elements across the process boundary, the result's among them.
//
//   win_uia_probe
//
// Prints each element it read ("element: CONTROLTYPE "NAME"") and one line per check; exits 0
// when all held. What Veltano handed Windows to say is in Veltano's own Wine trace, which the
// caller reads (tests/windows/test-announcement.sh).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// uiautomation.h needs windows.h first.
#include <uiautomation.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "WinProbe.h"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  std::fflush(stdout);
  failures += ok ? 0 : 1;
}

std::string Utf8(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// The visible top-level window whose title is exactly this one.
HWND WaitForWindow(const wchar_t* title) {
  const DWORD until = GetTickCount() + 20000;
  do {
    for (HWND window = FindWindowW(nullptr, title); window != nullptr;
         window = FindWindowExW(nullptr, window, nullptr, title)) {
      wchar_t found[256] = {};
      GetWindowTextW(window, found, 256);
      if (std::wcscmp(found, title) == 0 && IsWindowVisible(window)) {
        return window;
      }
    }
    Sleep(50);
  } while (GetTickCount() < until);
  return nullptr;
}

struct Element {
  CONTROLTYPEID Type = 0;
  std::string Name;
};

Element Read(IUIAutomationElement& element) {
  Element read;
  element.get_CurrentControlType(&read.Type);
  BSTR name = nullptr;
  if (SUCCEEDED(element.get_CurrentName(&name)) && name != nullptr) {
    read.Name = Utf8(name, static_cast<int>(SysStringLen(name)));
    SysFreeString(name);
  }
  return read;
}

// Every element below the window, as the client reads them.
std::vector<Element> Descendants(IUIAutomation& automation, IUIAutomationElement& window) {
  std::vector<Element> found;
  IUIAutomationCondition* everything = nullptr;
  IUIAutomationElementArray* elements = nullptr;
  if (SUCCEEDED(automation.CreateTrueCondition(&everything)) &&
      SUCCEEDED(window.FindAll(TreeScope_Descendants, everything, &elements)) &&
      elements != nullptr) {
    int count = 0;
    elements->get_Length(&count);
    for (int i = 0; i < count; ++i) {
      IUIAutomationElement* element = nullptr;
      if (SUCCEEDED(elements->GetElement(i, &element)) && element != nullptr) {
        found.push_back(Read(*element));
        element->Release();
      }
    }
  }
  if (elements != nullptr) {
    elements->Release();
  }
  if (everything != nullptr) {
    everything->Release();
  }
  return found;
}

}  // namespace

int wmain() {
  // Aware of each monitor's DPI, as Veltano is, so that both see the same coordinates.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const HWND calculator = WaitForWindow(L"Veltano");
  Check(calculator != nullptr, "the window Veltano appears");
  if (calculator == nullptr) {
    return 1;
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IUIAutomation* automation = nullptr;
  const HRESULT made = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IUIAutomation, reinterpret_cast<void**>(&automation));
  Check(SUCCEEDED(made) && automation != nullptr, "Windows' UI Automation client starts");
  if (automation == nullptr) {
    return 1;
  }
  IUIAutomationElement* window = nullptr;
  automation->ElementFromHandle(calculator, &window);
  Check(window != nullptr, "the calculator's window has an element");
  if (window == nullptr) {
    return 1;
  }
  const Element self = Read(*window);
  std::printf("window: %ld \"%s\"\n", static_cast<long>(self.Type), self.Name.c_str());
  Check(self.Type == UIA_WindowControlTypeId && self.Name == "Veltano",
        "it is a window named Veltano");

  // The keys go to the window in front, in the order they were pressed: the first Enter's
  // result is waited for through UI Automation, the second's (the same text) by the Alt+F4
  // below, which Veltano takes only after it.
  Check(win_probe::WaitForForeground(calculator), "the window Veltano comes to the front");
  win_probe::Type("7");
  win_probe::Key(VK_TAB);
  win_probe::Type("2");
  win_probe::Key(VK_RETURN);
  Check(win_probe::WaitForText(calculator, L"3...1"), "7, Tab, 2, Enter shows 3...1");
  win_probe::Key(VK_RETURN);  // the same result again

  bool result = false;
  bool dividend = false;
  for (const Element& element : Descendants(*automation, *window)) {
    std::printf("element: %ld \"%s\"\n", static_cast<long>(element.Type), element.Name.c_str());
    result = result || (element.Type == UIA_TextControlTypeId && element.Name == "3...1");
    dividend = dividend || (element.Type == UIA_EditControlTypeId && element.Name == "割られる数");
  }
  Check(dividend, "the dividend box reads as 割られる数 from another process");
  Check(result, "the result reads as 3...1 from another process");

  window->Release();
  automation->Release();
  CoUninitialize();
  win_probe::Key(VK_F4, true);
  std::printf("%s\n", failures == 0 ? "all checks held" : "some checks failed");
  return failures == 0 ? 0 : 1;
}
