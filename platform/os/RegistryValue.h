// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace os {

// One registry value read as text.
struct RegistryValue {
  enum class Outcome {
    Read,             // Text holds the value
    Missing,          // no such key or value, or more data than the buffer holds
    UnsupportedType,  // there, but neither REG_SZ nor REG_DWORD
  };
  Outcome Result = Outcome::Missing;
  std::u16string Text;
};

// The data of a value is read into a buffer of this many bytes; longer data counts as missing.
inline constexpr std::size_t kRegistryValueBufferSize = 1024;

// Opens the key for reading only (KEY_READ), queries the value and closes the key on every path;
// a key that failed to open is not closed. REG_SZ data is text in the system code page, with
// its terminating NUL when it has one; REG_DWORD data is written as its decimal value.
RegistryValue ReadRegistryValue(std::uint32_t root, std::u16string_view keyName,
                                std::u16string_view valueName);

}  // namespace os
