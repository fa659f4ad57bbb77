// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace os {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True for exactly the file named, when it is a regular file. The name is never a pattern.
  // On Windows a hidden or system file counts as absent.
  virtual bool FileExists(std::u16string_view path) = 0;

  static FileSystem& Platform();
};

}  // namespace os
