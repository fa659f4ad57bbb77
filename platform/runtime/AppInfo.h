// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// The separator of directory names on the platform the program runs on.
#ifdef _WIN32
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif

struct AppInfo {
  std::u16string Title;
  std::int16_t Major = 0;
  std::int16_t Minor = 0;
  std::int16_t Revision = 0;
  std::u16string LegalCopyright;
  std::u16string FileDescription;
  // Directory of the executable; it ends in a separator only when it is a root ("/", "C:\").
  std::u16string Path;
  // File name of the executable without its extension.
  std::u16string ExeName;
  // Written once at start-up; nothing opens the file.
  std::u16string HelpFile;
};

// The application's information, filled from the embedded version information. Path and
// ExeName stay empty until SetExecutablePath is called.
AppInfo& App();

// Records where the executable lives (Path and ExeName) from its full file name.
void SetExecutablePath(std::u16string_view executableFile, char16_t separator = kPathSeparator);

struct ExecutableLocation {
  std::u16string Path;
  std::u16string ExeName;
};

// Splits a full executable file name into directory and name without extension.
ExecutableLocation SplitExecutablePath(std::u16string_view executableFile, char16_t separator);

}  // namespace runtime
