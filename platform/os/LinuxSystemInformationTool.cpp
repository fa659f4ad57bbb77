// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/os/LinuxSystemInformationTool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace os {

std::string FindSystemInformationTool(const std::string& root) {
  // Most specific first: hardinfo2 and hardinfo show the hardware as MSINFO32 does.
  constexpr std::array<const char*, 3> kPrograms = {"hardinfo2", "hardinfo", "kinfocenter"};
  constexpr std::array<const char*, 3> kDirectories = {"/usr/bin/", "/usr/local/bin/", "/bin/"};
  for (const char* program : kPrograms) {
    for (const char* directory : kDirectories) {
      const std::string path = root + directory + program;
      struct stat info = {};
      if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          access(path.c_str(), X_OK) == 0) {
        return path;
      }
    }
  }
  return {};
}

}  // namespace os
