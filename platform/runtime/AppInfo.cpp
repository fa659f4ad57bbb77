// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/runtime/AppInfo.h"

#include <utility>

#include "resources/VersionInfo.h"

namespace runtime {

// Holds the one AppInfo of the process and fills in its executable location. The object is built
// from the version constants on the first call; SetExecutablePath then splits the full file name
// and moves both parts into it. The split itself touches no shared state.
AppInfo& App() {
  // The initializers are positional and must follow the field order of AppInfo.
  static AppInfo info{
      version_info::kTitle,
      version_info::kMajor,
      version_info::kMinor,
      version_info::kRevision,
      version_info::kLegalCopyright,
      version_info::kFileDescription,
      {},
      {},
      {},
  };
  return info;
}

void SetExecutablePath(std::u16string_view executableFile, char16_t separator) {
  ExecutableLocation location = SplitExecutablePath(executableFile, separator);
  App().Path = std::move(location.Path);
  App().ExeName = std::move(location.ExeName);
}

ExecutableLocation SplitExecutablePath(std::u16string_view executableFile, char16_t separator) {
  const std::size_t cut = executableFile.rfind(separator);
  std::u16string_view directory;
  std::u16string_view fileName = executableFile;
  if (cut != std::u16string_view::npos) {
    directory = executableFile.substr(0, cut);
    fileName = executableFile.substr(cut + 1);
  }

  std::u16string path(directory);
  // A root keeps its separator: "/" on Unix, "C:\" on Windows.
  const bool unixRoot = cut != std::u16string_view::npos && directory.empty();
  // "C:\calc.exe" is cut to "C:", which gets its separator back.
  const bool driveRoot = !directory.empty() && directory.back() == u':';
  if (unixRoot || driveRoot) {
    path += separator;
  }

  const std::size_t dot = fileName.rfind(u'.');
  // Only the last extension goes: "a.b.exe" gives "a.b". A leading dot is kept as part of the
  // name.
  if (dot != std::u16string_view::npos && dot > 0) {
    fileName = fileName.substr(0, dot);
  }
  return {std::move(path), std::u16string(fileName)};
}

}  // namespace runtime
