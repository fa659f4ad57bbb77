#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Start-up of Veltano beside a minimal Qt Widgets window doing the same visible work
# (bench/minimal_window.cpp) and xcalc: launch until the main window stands visually complete
# (its pixels stop changing), and resident memory once it has settled. Each run is an X server
# of its own; in it, every round starts each program once, in an order that rotates from round
# to round, and gives the ratio of Veltano's time to the minimal window's (bench/rotation.sh).
#   bench/startup_bench.sh [--cold] [build dir] [rounds] [runs]
#       (from any folder; default build dir: build, 21 rounds, 3 runs)
# --cold: before each start, the files that program opened at its first start (the program,
# its libraries, plug-ins, fonts, translations) are dropped from the page cache, so that it
# reads them from the disk, as the first start after a boot does. Files that another running
# process has mapped stay (the C library, mostly): the same for every program measured.
# For steadier figures on a busy machine, pin it: taskset -c 2,3 bench/startup_bench.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cold=0
if [ "${1:-}" = --cold ]; then
  cold=1
  shift
fi
build=${1:-$root/build}
rounds=${2:-21}
runs=${3:-3}
probe="$build/tests/support/x11_probe"
veltano="$build/app/veltano"
minimal="$build/bench/minimal_window"
for f in "$probe" "$veltano" "$minimal"; do
  if [ ! -x "$f" ]; then
    echo "startup_bench: $f is missing; build first (scripts/dev.sh bench)" >&2
    exit 2
  fi
done
xcalc=$(command -v xcalc || true)
if [ -z "$xcalc" ]; then
  echo "startup_bench: xcalc (Debian's x11-apps) is not installed; measuring without it" >&2
fi
if [ "$cold" = 1 ] && ! command -v strace >/dev/null; then
  echo "startup_bench: --cold needs strace (Debian's strace) to learn what each program reads" >&2
  exit 2
fi

# shellcheck source=../scripts/lib/x-session.sh
. "$root/scripts/lib/x-session.sh"
# shellcheck source=rotation.sh
. "$root/bench/rotation.sh"

names=(veltano minimal)
windows=(Veltano Minimal)
programs=("$veltano" "$minimal")
if [ -n "$xcalc" ]; then
  names+=(xcalc)
  windows+=(Calculator)
  programs+=("$xcalc")
fi
work=$(mktemp -d)
samples="$work/samples"
trap 'rm -rf "$work"; x_session_stop' EXIT

# The regular files a program opens in a start, as strace sees them (the probe's own among
# them, which every program shares).
files_read() {  # window program list-file
  strace -f -qq -e trace=open,openat,execve -o "$work/trace" \
    "$probe" --name "$1" --settle 300 --timeout 20 -- "$2" >/dev/null 2>&1 || true
  sed -n 's/.*\(open\|openat\|execve\)(\(AT_FDCWD, \)\?"\([^"]*\)".* = [0-9][0-9]*$/\3/p' \
    "$work/trace" | grep -vE '^/(proc|sys|dev|run|tmp)/' | sort -u |
    while read -r file; do [ -f "$file" ] && realpath "$file"; done | sort -u >"$3"
}

# Drops the files of a program from the page cache: dd with nocache and no count asks the
# kernel to forget the whole file (posix_fadvise DONTNEED).
forget() {  # list-file
  local file
  while read -r file; do
    dd if="$file" iflag=nocache count=0 status=none 2>/dev/null || true
  done <"$1"
}

measure() {  # window-name program -> "complete_ms rss_kb"
  local k
  if [ "$cold" = 1 ]; then
    for ((k = 0; k < ${#programs[@]}; k++)); do
      [ "${programs[k]}" != "$2" ] || forget "$work/files.$k"
    done
  fi
  "$probe" --name "$1" --settle 300 --timeout 20 -- "$2" 2>/dev/null |
    awk -F= '/^complete_ms=/{c=$2} /^rss_kb=/{r=$2} END{print c, r}'
}

for ((run = 1; run <= runs; run++)); do
  # shellcheck disable=SC2119  # a session of the default size, no window manager
  x_session_start
  if [ "$cold" = 1 ] && [ "$run" = 1 ]; then
    for ((k = 0; k < ${#programs[@]}; k++)); do
      files_read "${windows[k]}" "${programs[k]}" "$work/files.$k"
    done
  fi
  rotation_run "$run" "$rounds" "$samples"
  # shellcheck disable=SC2119  # this shell's session
  x_session_stop
done

echo "$rounds rounds in each of $runs runs (an X server each), order rotating," \
  "$([ "$cold" = 1 ] && echo "cold: each program's files dropped from the page cache before it starts" || echo warm)"
rotation_report "$samples" "$runs"
if [ -n "$xcalc" ]; then
  printf 'veltano / xcalc: time %.2f\n' "$(rotation_ratios "$samples" veltano xcalc 4 all | median)"
fi
