// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// Started by the launcher test. Leaves "<its own path>.ran" holding four numbers: how many
// arguments it got, how many signals it found ignored, how many blocked, and how many open
// descriptors it found beyond the standard three.
#include <dirent.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int OpenDescriptorsBeyondTwo() {
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) {
    return -1;
  }
  int count = 0;
  while (const dirent* entry = readdir(fds)) {
    const int fd = std::atoi(entry->d_name);
    if (entry->d_name[0] != '.' && fd > 2 && fd != dirfd(fds)) {
      ++count;
    }
  }
  closedir(fds);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  int ignored = 0;
  int blocked = 0;
  sigset_t mask;
  sigprocmask(SIG_SETMASK, nullptr, &mask);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action = {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) {
      ++ignored;
    }
    blocked += sigismember(&mask, signal) == 1 ? 1 : 0;
  }
  const int descriptors = OpenDescriptorsBeyondTwo();
  std::ofstream(std::string(argv[0]) + ".ran")
      << argc << ' ' << ignored << ' ' << blocked << ' ' << descriptors << '\n';
  return 0;
}
