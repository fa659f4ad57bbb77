// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// On Windows the system code page is the ANSI code page (932 on Japanese Windows).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <climits>

#include "platform/os/SystemCodePage.h"

namespace os {

// Both conversions leave the work to the Windows API and call it twice, first without an output
// buffer to learn the length, then to fill a string of that size. Lengths are passed explicitly,
// so embedded NULs are converted and no terminator is added. The API takes int lengths and rejects
// 0, so empty or larger input returns an empty string early.
std::u16string DecodeSystemCodePage(std::span<const std::byte> bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) {
    return {};
  }
  const auto* data = reinterpret_cast<const char*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, data, size, nullptr, 0);
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, data, size, reinterpret_cast<wchar_t*>(text.data()), length);
  return text;
}

std::string EncodeSystemCodePage(std::u16string_view text) {
  if (text.empty() || text.size() > INT_MAX) {
    return {};
  }
  // The cast relies on wchar_t being 16 bits wide on Windows, like char16_t.
  const auto* data = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, data, size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, data, size, out.data(), length, nullptr, nullptr);
  return out;
}

}  // namespace os
