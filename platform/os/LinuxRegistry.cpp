// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Linux has no registry. The stand-in answers the one value that has a meaning here, the full
// path of the system-information tool (LinuxSystemInformationTool.h); every other key or value
// is missing.
#include <cstring>
#include <string>

#include "platform/os/LinuxSystemInformationTool.h"
#include "platform/os/Registry.h"

namespace os {
namespace {

// ASCII case-insensitive, as registry names compare.
bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

class LinuxRegistry final : public Registry {
 public:
  std::int32_t OpenKey(std::uint32_t root, std::u16string_view subKey, std::uint32_t, std::uint32_t,
                       RegKey& key) override {
    if (root != kHKeyLocalMachine ||
        !SameName(subKey, u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO")) {
      return kErrorFileNotFound;
    }
    key = kToolKey;
    return kErrorSuccess;
  }

  std::int32_t QueryValue(RegKey key, std::u16string_view valueName, std::uint32_t& type,
                          std::span<std::byte> buffer, std::uint32_t& dataLength) override {
    if (key != kToolKey || !SameName(valueName, u"PATH")) {
      return kErrorFileNotFound;
    }
    const std::string path = FindSystemInformationTool();
    if (path.empty()) {
      return kErrorFileNotFound;
    }
    const std::size_t needed = path.size() + 1;  // with its NUL, as REG_SZ data is stored
    dataLength = static_cast<std::uint32_t>(needed);
    if (needed > buffer.size()) {
      return kErrorMoreData;
    }
    std::memcpy(buffer.data(), path.c_str(), needed);
    type = kRegSz;
    return kErrorSuccess;
  }

  std::int32_t CloseKey(RegKey) override { return kErrorSuccess; }

 private:
  static constexpr RegKey kToolKey = 1;
};

}  // namespace

Registry& Registry::Platform() {
  static LinuxRegistry registry;
  return registry;
}

}  // namespace os
