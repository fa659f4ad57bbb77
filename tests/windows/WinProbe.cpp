// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "WinProbe.h"

// uiautomation.h needs windows.h, which WinProbe.h includes, first.
#include <uiautomation.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace win_probe {

namespace {

// Carries the wanted title into Match and the hit back out: EnumWindows passes its callback a
// single LPARAM, so both travel behind one pointer. Found stays null unless a window passes every
// test in Match.
struct Search {
  const wchar_t* Title;
  HWND Found = nullptr;
};

// The return value steers EnumWindows: TRUE goes on to the next window, FALSE ends the walk, so
// the first match in its order wins.
BOOL CALLBACK Match(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<Search*>(search);
  // Holds 255 characters and the terminator; a longer title is cut there before it is compared.
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  // Blanks go from the end only, so "Setup  " is compared as "Setup", while blanks inside or in
  // front still count.
  for (std::size_t end = std::wcslen(title); end > 0 && title[end - 1] == L' '; --end) {
    title[end - 1] = L'\0';
  }
  RECT client{};
  GetClientRect(window, &client);
  // A client rectangle starts at 0, 0, so right is its width. A window of no width is passed over,
  // as is one whose rectangle could not be read, since client then stays zeroed.
  if (std::wcscmp(title, wanted->Title) == 0 && IsWindowVisible(window) && client.right > 0) {
    wanted->Found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND FindShown(const wchar_t* title) {
  Search search{title};
  EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// Looks before it checks the time, so even a timeout of 0 gets one search.
HWND WaitForWindow(const wchar_t* title, DWORD timeoutMs) {
  const DWORD until = GetTickCount() + timeoutMs;
  do {
    if (HWND window = FindShown(title)) {
      return window;
    }
    Sleep(20);
  } while (GetTickCount() < until);
  return nullptr;
}

// A window that is merely hidden or renamed also counts as gone, because FindShown no longer takes
// it.
bool WaitUntilGone(const wchar_t* title, DWORD timeoutMs) {
  const DWORD until = GetTickCount() + timeoutMs;
  while (FindShown(title) != nullptr) {
    if (GetTickCount() > until) {
      return false;
    }
    Sleep(20);
  }
  return true;
}

bool WaitForForeground(HWND window, DWORD timeoutMs) {
  const DWORD until = GetTickCount() + timeoutMs;
  do {
    // Asked again in every round, since Windows may refuse the request or another window may come
    // forward in between.
    SetForegroundWindow(window);
    // In front is not enough: a key sent before the window's thread has moved its keyboard
    // focus there goes to the window that had it.
    GUITHREADINFO thread{};
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    thread.cbSize = sizeof thread;
    if (GetForegroundWindow() == window &&
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) &&
        (thread.hwndFocus == window || IsChild(window, thread.hwndFocus))) {
      return true;
    }
    Sleep(20);
  } while (GetTickCount() < until);
  std::printf("the window was not in front with the keyboard %lu ms after it was brought there\n",
              timeoutMs);
  return false;
}

// Collects the events and hands them over in one SendInput call, so no other input can slip in
// between them. With Alt there are four: Alt down, key down, key up, Alt up; without it, the
// middle two.
void Key(WORD key, bool alt) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD vk, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  if (alt) {
    add(VK_MENU, 0);
  }
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  if (alt) {
    add(VK_MENU, KEYEVENTF_KEYUP);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Type(const char* keys) {
  for (const char* c = keys; *c != '\0'; ++c) {
    // Works because the virtual-key codes of digits and capitals equal their ASCII codes: '7' is
    // 0x37 in both. A small 'a' (0x61) would press the numeric pad's 1 instead.
    Key(static_cast<WORD>(*c));
  }
}

namespace {

// The whole screen, bottom row first, as a 24-bit BMP holds it.
std::vector<BYTE> ScreenBits(BITMAPINFOHEADER& info) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  // A positive height is what makes GetDIBits deliver the bottom row first.
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  // BMP rows are padded to a multiple of 4 bytes: 1366 pixels take 4098 bytes, which become 4100.
  const auto rowBytes = static_cast<std::size_t>(((width * 3 + 3) / 4) * 4);
  std::vector<BYTE> bits(rowBytes * static_cast<std::size_t>(height));
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bits.data(),
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return bits;
}

}  // namespace

void Screenshot(const std::wstring& directory, const wchar_t* name) {
  if (directory.empty()) {
    return;
  }
  // What was just drawn may still be on its way to the screen: the picture is taken once two
  // readings agree.
  BITMAPINFOHEADER info{};
  std::vector<BYTE> bits = ScreenBits(info);
  const DWORD until = GetTickCount() + 1000;
  // Each round compares with the reading just before it, not with the first, so a drawing that
  // finishes midway is accepted one round later.
  for (;;) {
    Sleep(20);
    std::vector<BYTE> again = ScreenBits(info);
    const bool still = again == bits;
    bits = std::move(again);
    if (still) {
      break;
    }
    if (GetTickCount() > until) {
      std::printf("the screen still changed a second later: %ls is the last reading\n", name);
      break;
    }
  }
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  // The pixels follow the two headers directly, as 24-bit colour needs no palette.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size());
  const std::wstring path = directory + L"\\" + name + L".bmp";
  if (FILE* out = _wfopen(path.c_str(), L"wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(bits.data(), 1, bits.size(), out);
    std::fclose(out);
  }
}

namespace {

// This thread's UI Automation client, made at its first use.
IUIAutomation* Automation() {
  // The initialiser runs once, so a failed start is kept too: later calls get nullptr without
  // another try or another message.
  static IUIAutomation* automation = [] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation* made = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IUIAutomation, reinterpret_cast<void**>(&made)))) {
      std::printf("Windows' UI Automation client did not start\n");
      return static_cast<IUIAutomation*>(nullptr);
    }
    return made;
  }();
  return automation;
}

}  // namespace

std::vector<std::wstring> Texts(HWND window) {
  std::vector<std::wstring> texts;
  IUIAutomation* automation = Automation();
  IUIAutomationElement* root = nullptr;
  IUIAutomationCondition* everything = nullptr;
  IUIAutomationElementArray* found = nullptr;
  // Each call needs what the one before it produced. The chain stops at the first failure and
  // leaves the later pointers null, which the release loop below skips.
  if (automation != nullptr && SUCCEEDED(automation->ElementFromHandle(window, &root)) &&
      root != nullptr && SUCCEEDED(automation->CreateTrueCondition(&everything)) &&
      SUCCEEDED(root->FindAll(TreeScope_Descendants, everything, &found)) && found != nullptr) {
    int count = 0;
    found->get_Length(&count);
    for (int i = 0; i < count; ++i) {
      // Declared inside the loop so that each round starts from null and the clean-up never frees
      // the previous element's name or reference again.
      IUIAutomationElement* element = nullptr;
      CONTROLTYPEID type = 0;
      BSTR name = nullptr;
      if (SUCCEEDED(found->GetElement(i, &element)) && element != nullptr &&
          SUCCEEDED(element->get_CurrentControlType(&type)) && type == UIA_TextControlTypeId &&
          SUCCEEDED(element->get_CurrentName(&name)) && name != nullptr) {
        // A BSTR stores its own length, so SysStringLen gives the full name without searching for
        // a terminator.
        texts.emplace_back(name, SysStringLen(name));
      }
      SysFreeString(name);
      if (element != nullptr) {
        element->Release();
      }
    }
  }
  // The automation object is left out: Automation() keeps it for the next call.
  for (IUnknown* held : {static_cast<IUnknown*>(found), static_cast<IUnknown*>(everything),
                         static_cast<IUnknown*>(root)}) {
    if (held != nullptr) {
      held->Release();
    }
  }
  return texts;
}

bool WaitForText(HWND window, const std::wstring& text, DWORD timeoutMs) {
  const DWORD until = GetTickCount() + timeoutMs;
  // Lives outside the loop so that the failure message can list the last reading.
  std::vector<std::wstring> texts;
  do {
    texts = Texts(window);
    for (const std::wstring& shown : texts) {
      if (shown == text) {
        return true;
      }
    }
    Sleep(20);
  } while (GetTickCount() < until);
  std::string read;
  for (const std::wstring& shown : texts) {
    read += " \"" + Utf8(shown) + "\"";
  }
  std::printf("no text of the window read \"%s\" after %lu ms; its texts:%s\n", Utf8(text).c_str(),
              timeoutMs, read.empty() ? " (none)" : read.c_str());
  return false;
}

std::wstring VersionString(const std::wstring& file, const wchar_t* name) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  std::vector<BYTE> data(size);
  if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, data.data())) {
    return {};
  }
  struct Translation {
    WORD Language;
    WORD CodePage;
  };
  // VerQueryValueW returns pointers into data, so nothing found through them may outlive that
  // buffer.
  Translation* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof(Translation)) {
    return {};
  }
  // Language and code page are four hex digits each: 0x0411 and 0x04B0 with ProductName give
  // \StringFileInfo\041104b0\ProductName.
  wchar_t key[128] = {};
  std::swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->Language,
                translation->CodePage, name);
  wchar_t* value = nullptr;
  if (!VerQueryValueW(data.data(), key, reinterpret_cast<void**>(&value), &length)) {
    return {};
  }
  // The length counts the terminating null: "Veltano" is reported as 8 and copied as 7 characters.
  // A length of 0 must not be reduced, as it is unsigned and would wrap.
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

std::string Utf8(const std::wstring& text) {
  // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) {
    return {};
  }
  // The first call only measures. With the length given explicitly no terminator is counted:
  // "ｴﾗｰ1" needs 10 bytes, three for each kana and one for the digit.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

}  // namespace win_probe
