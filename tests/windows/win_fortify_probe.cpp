// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
// One copy that _FORTIFY_SOURCE checks at run time: into a buffer whose size the compiler knows,
// with a length it cannot know. Compiled with the options veltano.exe is compiled with, and
// never run: tests/windows/check-pe-hardening.sh looks for the check in the built file.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  char buffer[16] = {};
  std::memcpy(buffer, argv[argc - 1], std::strlen(argv[argc - 1]));
  std::puts(buffer);
  return 0;
}
