#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# The Windows suite's last test, and the windows stage's last step: no program of Wine's may
# still run in a prefix of the suite's, the build's own (its wineserver ended with the
# desktop) or a fresh one of an installer test's or the benchmark's (veltano-*, each ended by
# its script). Lists each one left with its prefix, state and command line, ends it (so that
# the next run starts clean), and fails.
#   tests/windows/check-nothing-left.sh PREFIX
set -euo pipefail
# shellcheck source=wine-env.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
shared=$1
left=()
while read -r pid prefix; do
  case $prefix in
    "$shared" | */veltano-*) left+=("$pid") ;;
  esac
done < <(wine_all_processes)
if [ ${#left[@]} -eq 0 ]; then
  echo "no program of Wine's runs in $shared or a veltano-* prefix"
  exit 0
fi
echo "FAILED: ${#left[@]} programs of Wine's still run in the suite's prefixes:"
for pid in "${left[@]}"; do
  echo "  in $(tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | sed -n 's/^WINEPREFIX=//p'):"
  wine_describe "$pid"
done
kill -KILL "${left[@]}" 2>/dev/null || true
echo "(they were killed)"
exit 1
