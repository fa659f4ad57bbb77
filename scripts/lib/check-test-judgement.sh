#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# A test with PASS_REGULAR_EXPRESSION passes on its output alone: CTest then ignores its exit
# status, and the property's value is a list whose items each pass by themselves. Tests that
# judge output go through veltano_judged_test (cmake/JudgedTests.cmake), which needs both; this
# lists every line of a build file that sets the property itself (comments aside) and fails if
# there is one.
#   scripts/lib/check-test-judgement.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
cd "$root"
# git's list, new files too; in a copy without its history (a Debian root's), every one
# outside the build folders.
if git rev-parse --git-dir >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard \
    '*CMakeLists.txt' '*.cmake' '*.cmake.in')
else
  mapfile -t files < <(find . -path './build*' -prune -o \
    \( -name CMakeLists.txt -o -name '*.cmake' -o -name '*.cmake.in' \) -print | sed 's|^\./||')
fi
[ "${#files[@]}" -gt 0 ] || { echo "no CMake files found in $root"; exit 1; }
status=0
found=$(grep -nE '^[^#]*PASS_REGULAR_EXPRESSION' "${files[@]}") || status=$?
[ "$status" -le 1 ] || { echo "grep could not read the CMake files ($status)"; exit 1; }  # 1: none
if [ -n "$found" ]; then
  echo "tests judged by their output alone, which CTest passes whatever their exit status;"
  echo "give them veltano_judged_test (cmake/JudgedTests.cmake) instead:"
  echo "$found"
  exit 1
fi
echo "${#files[@]} CMake files, no test judged by its output alone"
