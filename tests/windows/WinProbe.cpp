// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "WinProbe.h"

#include <cstdio>
#include <cwchar>
#include <vector>

namespace win_probe {

namespace {

struct Search {
  const wchar_t* Title;
  HWND Found = nullptr;
};

BOOL CALLBACK Match(HWND window, LPARAM search) {
  auto* wanted = reinterpret_cast<Search*>(search);
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  for (std::size_t end = std::wcslen(title); end > 0 && title[end - 1] == L' '; --end) {
    title[end - 1] = L'\0';
  }
  RECT client{};
  GetClientRect(window, &client);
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
  Sleep(150);
}

void Type(const char* keys) {
  for (const char* c = keys; *c != '\0'; ++c) {
    Key(static_cast<WORD>(*c));
  }
}

void Screenshot(const std::wstring& directory, const wchar_t* name) {
  if (directory.empty()) {
    return;
  }
  Sleep(300);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  const auto rowBytes = static_cast<std::size_t>(((width * 3 + 3) / 4) * 4);
  std::vector<BYTE> bits(rowBytes * static_cast<std::size_t>(height));
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), bits.data(),
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size());
  const std::wstring path = directory + L"\\" + name + L".bmp";
  if (FILE* out = _wfopen(path.c_str(), L"wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(bits.data(), 1, bits.size(), out);
    std::fclose(out);
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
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
  Translation* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof(Translation)) {
    return {};
  }
  wchar_t key[128] = {};
  std::swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->Language,
                translation->CodePage, name);
  wchar_t* value = nullptr;
  if (!VerQueryValueW(data.data(), key, reinterpret_cast<void**>(&value), &length)) {
    return {};
  }
  return std::wstring(value, length > 0 ? length - 1 : 0);
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) {
    return {};
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

}  // namespace win_probe
