// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Windows: a file exists when GetFileAttributesW finds a normal file under exactly that name.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/os/FileSystem.h"

namespace os {
namespace {

class WindowsFileSystem final : public FileSystem {
 public:
  bool FileExists(std::u16string_view path) override {
    const std::wstring name(path.begin(), path.end());
    // The name is used as it is; wildcards in it are plain characters that no file can hold,
    // and a NUL would end it early for Windows.
    if (name.empty() || name.find_first_of(std::wstring_view(L"*?\0", 3)) != std::wstring::npos) {
      return false;
    }
    const DWORD attributes = GetFileAttributesW(name.c_str());
    constexpr DWORD kNotNormal =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotNormal) == 0;
  }
};

}  // namespace

FileSystem& FileSystem::Platform() {
  static WindowsFileSystem fileSystem;
  return fileSystem;
}

}  // namespace os
