// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Linux: fork and exec of exactly the named file; no shell and no PATH search take part.
#include <fcntl.h>
#include <linux/close_range.h>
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

// The tool starts as from a desktop, not with what Veltano's own start left it: every signal
// back to its default action and none blocked (a start from a shell's background ignores
// SIGINT and SIGQUIT), and no descriptor but 0, 1 and 2 (Veltano's parent may have left it
// some that are not close-on-exec). Async-signal-safe, for the child of a fork.
void LeaveNothingInherited(int highestDescriptor) {
  struct sigaction standard = {};
  standard.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    sigaction(signal, &standard, nullptr);  // fails harmlessly for SIGKILL and SIGSTOP
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Close-on-exec rather than closed: the pipe that reports a failed exec must stay open.
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int fd = 3; fd <= highestDescriptor; ++fd) {
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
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
    const long openMax = sysconf(_SC_OPEN_MAX);
    const int highestDescriptor =
        openMax > 0 && openMax < 65536 ? static_cast<int>(openMax) : 65536;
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
      LeaveNothingInherited(highestDescriptor);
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
