// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
//
// Prints the stack protector's guard as this process has it once main() runs, linked as
// veltano.exe is: tests/windows/test-stack-guard.sh starts it several times and compares.
#include <cstdint>
#include <cstdio>

// The runtime's guard, which every function the stack protector guards compares its copy on
// the stack with.
extern "C" std::uintptr_t __stack_chk_guard;

int main() {
  std::printf("guard=%016llx\n", static_cast<unsigned long long>(__stack_chk_guard));
  return 0;
}
