// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace os {

// The registry as the program reads it: open a key, query one value, close the key. Results
// are Win32 error codes (0 is success). Windows reads the real registry; elsewhere there is
// none and a small stand-in answers the one lookup that has a local meaning.
using RegKey = std::uintptr_t;

inline constexpr std::uint32_t kHKeyLocalMachine = 0x80000002;
inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::int32_t kErrorSuccess = 0;
inline constexpr std::int32_t kErrorFileNotFound = 2;
inline constexpr std::int32_t kErrorMoreData = 234;

class Registry {
 public:
  virtual ~Registry() = default;

  virtual std::int32_t OpenKey(std::uint32_t root, std::u16string_view subKey,
                               std::uint32_t options, std::uint32_t access, RegKey& key) = 0;
  // Fills buffer with the value's data. dataLength receives the number of bytes written, or
  // the number needed when the data does not fit (kErrorMoreData).
  virtual std::int32_t QueryValue(RegKey key, std::u16string_view valueName, std::uint32_t& type,
                                  std::span<std::byte> buffer, std::uint32_t& dataLength) = 0;
  virtual std::int32_t CloseKey(RegKey key) = 0;

  // The platform's own: the Windows registry, or the stand-in elsewhere.
  static Registry& Platform();
};

}  // namespace os
