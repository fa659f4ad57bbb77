#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Start-up of Veltano beside a minimal Qt Widgets window (bench/minimal_window.cpp) and xcalc,
# in one X server: launch until the main window stands visually complete (its pixels stop
# changing), and resident memory once it has settled. The order of the three rotates from
# run to run, so that none always runs on a warmer machine than the others.
#   bench/startup_bench.sh [build dir] [runs]      (from any folder; default build dir: build)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
runs=${2:-21}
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

# shellcheck source=../scripts/lib/x-session.sh
. "$root/scripts/lib/x-session.sh"
# shellcheck disable=SC2119  # no options: the default screen, no window manager
x_session_start

measure() {  # window-name program -> "complete_ms rss_kb"
  "$probe" --name "$1" --settle 300 --timeout 20 -- "$2" 2>/dev/null |
    awk -F= '/^complete_ms=/{c=$2} /^rss_kb=/{r=$2} END{print c, r}'
}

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
samples=$(mktemp)
trap 'rm -f "$samples"; x_session_stop' EXIT
rotation_run "$runs" "$samples"

echo "runs: $runs of each, order rotating, one X server"
rotation_report "$samples"
if [ -n "$xcalc" ]; then
  # shellcheck disable=SC2154  # time_xcalc: set by rotation_report
  awk -v v="$time_veltano" -v x="$time_xcalc" \
    'BEGIN{printf "veltano / xcalc: time %.2f\n", v/x}'
fi
