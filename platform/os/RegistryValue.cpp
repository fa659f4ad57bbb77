// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/os/RegistryValue.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/os/Registry.h"
#include "platform/os/SystemCodePage.h"
#include "platform/runtime/NumberText.h"
#include "platform/runtime/ServiceSlot.h"

namespace os {
namespace {

// Closes a registry key however the reading ends.
class OpenKey {
 public:
  // The caller must pass a key that opened successfully, since the destructor closes it
  // unconditionally.
  OpenKey(Registry& registry, RegKey key) : registry_(registry), key_(key) {}
  ~OpenKey() { registry_.CloseKey(key_); }
  // A copy would close the same key a second time when it is destroyed, so copying is ruled out.
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

 private:
  Registry& registry_;
  RegKey key_;
};

std::u16string DwordText(std::span<const std::byte> bytes) {
  // Little-endian, as Windows stores a REG_DWORD.
  std::uint32_t number = 0;
  // Shorter data leaves the high bytes zero and bytes past the fourth are ignored, which keeps the
  // shift below 32. The bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300.
  for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 4); ++i) {
    number |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  }
  return runtime::IntegerToText(number);
}

}  // namespace

RegistryValue ReadRegistryValue(std::uint32_t root, std::u16string_view keyName,
                                std::u16string_view valueName) {
  Registry& registry = runtime::Current<Registry>();
  RegKey key = 0;
  if (registry.OpenKey(root, keyName, 0, kKeyRead, key) != kErrorSuccess) {
    return {};
  }
  const OpenKey closeOnExit(registry, key);
  std::array<std::byte, kRegistryValueBufferSize> buffer{};
  std::uint32_t type = 0;
  std::uint32_t length = kRegistryValueBufferSize;
  if (registry.QueryValue(key, valueName, type, buffer, length) != kErrorSuccess) {
    return {};
  }
  // The length reported by the query is capped at the buffer size, so the span cannot reach past
  // the array.
  const std::span<const std::byte> bytes(buffer.data(),
                                         std::min<std::size_t>(length, buffer.size()));
  if (type == kRegSz) {
    // The empty check must come first, because back() on an empty span is undefined. At most one
    // NUL is dropped: 41 42 00 decodes as two bytes, and 41 42 does too.
    const bool endsInNul = !bytes.empty() && bytes.back() == std::byte{0};
    return {RegistryValue::Outcome::Read,
            DecodeSystemCodePage(bytes.first(bytes.size() - (endsInNul ? 1 : 0)))};
  }
  if (type == kRegDword) {
    return {RegistryValue::Outcome::Read, DwordText(bytes)};
  }
  return {RegistryValue::Outcome::UnsupportedType, {}};
}

}  // namespace os
