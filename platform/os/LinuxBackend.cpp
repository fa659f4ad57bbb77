// Linux: no registry, a stat() file test, and a fork/exec launcher that never involves a shell.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/os/FileSystem.h"
#include "platform/os/PlatformServices.h"
#include "platform/os/ProgramLauncher.h"
#include "platform/os/Registry.h"
#include "platform/os/SystemCodePage.h"

extern char** environ;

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

// The desktop's system-information programs, most specific first, where a distribution
// installs programs.
std::string FindSystemInformationTool() {
  constexpr std::array<const char*, 3> kDirectories = {"/usr/bin/", "/usr/local/bin/", "/bin/"};
  constexpr std::array<const char*, 3> kPrograms = {"hardinfo2", "hardinfo", "kinfocenter"};
  for (const char* program : kPrograms) {
    for (const char* directory : kDirectories) {
      const std::string path = std::string(directory) + program;
      struct stat info {};
      if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          access(path.c_str(), X_OK) == 0) {
        return path;
      }
    }
  }
  return {};
}

// Stands in for the one registry value with a meaning here: the full path of the system
// information tool. Every other key or value is missing.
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

class LinuxFileSystem final : public FileSystem {
 public:
  bool FileExists(std::u16string_view path) override {
    const std::string name = EncodeSystemCodePage(path);
    struct stat info {};
    return !name.empty() && name.find('\0') == std::string::npos &&
           stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }
};

void WriteErrorAndExit(int fd, int error) {
  // Nothing more can be done if the parent is not reading.
  [[maybe_unused]] const ssize_t written = write(fd, &error, sizeof error);
  _exit(127);
}

class LinuxProgramLauncher final : public ProgramLauncher {
 public:
  std::int32_t Start(std::u16string_view programFile) override {
    std::string path = EncodeSystemCodePage(programFile);
    if (path.empty() || path.find('\0') != std::string::npos) {
      return ENOENT;
    }
    // The exec error, if any, comes back through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
      return errno;
    }
    char* argv[] = {path.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
      const int error = errno;
      close(report[0]);
      close(report[1]);
      return error;
    }
    if (child == 0) {
      // Only async-signal-safe calls from here on. The grandchild runs the program in a
      // session of its own, so it outlives Veltano and is never left as a zombie.
      close(report[0]);
      setsid();
      const pid_t grandchild = fork();
      if (grandchild < 0) {
        WriteErrorAndExit(report[1], errno);
      }
      if (grandchild > 0) {
        _exit(0);
      }
      signal(SIGPIPE, SIG_DFL);
      execve(argv[0], argv, environ);
      WriteErrorAndExit(report[1], errno);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
      got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
  }
};

}  // namespace

Registry& PlatformRegistry() {
  static LinuxRegistry registry;
  return registry;
}

FileSystem& PlatformFileSystem() {
  static LinuxFileSystem fileSystem;
  return fileSystem;
}

ProgramLauncher& PlatformProgramLauncher() {
  static LinuxProgramLauncher launcher;
  return launcher;
}

}  // namespace os
