// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Windows: the real registry, through the ANSI registry calls with names in the system code page.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/os/Registry.h"
#include "platform/os/SystemCodePage.h"

namespace os {
namespace {

// The predefined roots are 32-bit values sign-extended into a handle (HKEY_LOCAL_MACHINE is
// 0xFFFFFFFF80000002 on 64-bit Windows).
HKEY RootHandle(std::uint32_t root) {
  return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

class WindowsRegistry final : public Registry {
 public:
  std::int32_t OpenKey(std::uint32_t root, std::u16string_view subKey, std::uint32_t options,
                       std::uint32_t access, RegKey& key) override {
    const std::string name = EncodeSystemCodePage(subKey);
    HKEY opened = nullptr;
    const LONG result = RegOpenKeyExA(RootHandle(root), name.c_str(), options, access, &opened);
    if (result == ERROR_SUCCESS) {
      key = reinterpret_cast<RegKey>(opened);
    }
    return result;
  }

  std::int32_t QueryValue(RegKey key, std::u16string_view valueName, std::uint32_t& type,
                          std::span<std::byte> buffer, std::uint32_t& dataLength) override {
    const std::string name = EncodeSystemCodePage(valueName);
    DWORD valueType = 0;
    DWORD length = static_cast<DWORD>(buffer.size());
    const LONG result =
        RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr, &valueType,
                         reinterpret_cast<BYTE*>(buffer.data()), &length);
    type = valueType;
    dataLength = length;
    return result;
  }

  std::int32_t CloseKey(RegKey key) override { return RegCloseKey(reinterpret_cast<HKEY>(key)); }
};

}  // namespace

Registry& Registry::Platform() {
  static WindowsRegistry registry;
  return registry;
}

}  // namespace os
