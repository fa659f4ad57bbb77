// Linux: fork and exec of exactly the named file; no shell and no PATH search take part.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/os/ProgramLauncher.h"
#include "platform/os/SystemCodePage.h"

extern char** environ;

namespace os {
namespace {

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

ProgramLauncher& ProgramLauncher::Platform() {
  static LinuxProgramLauncher launcher;
  return launcher;
}

}  // namespace os
