// Windows: the real registry through the ANSI registry calls, GetFileAttributesW, and
// CreateProcessW with the program named as the application itself.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/os/FileSystem.h"
#include "platform/os/PlatformServices.h"
#include "platform/os/ProgramLauncher.h"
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

std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }

class WindowsFileSystem final : public FileSystem {
 public:
  bool FileExists(std::u16string_view path) override {
    const std::wstring name = Wide(path);
    // The name is used as it is; wildcards in it are plain characters that no file can hold.
    if (name.empty() || name.find_first_of(L"*?") != std::wstring::npos) {
      return false;
    }
    const DWORD attributes = GetFileAttributesW(name.c_str());
    constexpr DWORD kNotNormal =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotNormal) == 0;
  }
};

class WindowsProgramLauncher final : public ProgramLauncher {
 public:
  std::int32_t Start(std::u16string_view programFile) override {
    const std::wstring application = Wide(programFile);
    if (application.empty()) {
      return ERROR_FILE_NOT_FOUND;
    }
    // The application name decides what runs; the command line only repeats it, quoted, as
    // the program's argv[0].
    std::wstring commandLine = L"\"" + application + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process)) {
      return static_cast<std::int32_t>(GetLastError());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
  }
};

}  // namespace

Registry& PlatformRegistry() {
  static WindowsRegistry registry;
  return registry;
}

FileSystem& PlatformFileSystem() {
  static WindowsFileSystem fileSystem;
  return fileSystem;
}

ProgramLauncher& PlatformProgramLauncher() {
  static WindowsProgramLauncher launcher;
  return launcher;
}

}  // namespace os
