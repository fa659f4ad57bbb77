// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Linux: a file exists when stat() finds a regular file under exactly that name.
#include <sys/stat.h>

#include <string>

#include "platform/os/FileSystem.h"
#include "platform/os/SystemCodePage.h"

namespace os {
namespace {

class LinuxFileSystem final : public FileSystem {
 public:
  bool FileExists(std::u16string_view path) override {
    const std::string name = EncodeSystemCodePage(path);
    struct stat info = {};
    return !name.empty() && name.find('\0') == std::string::npos &&
           stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }
};

}  // namespace

FileSystem& FileSystem::Platform() {
  static LinuxFileSystem fileSystem;
  return fileSystem;
}

}  // namespace os
