#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# A paste of 1 MB and of 10 MB into the dividend box of the running program, on a real X
# server: how long the program keeps the processor busy after Ctrl+V (until its processor time
# stops growing for half a second), how much it burns in the five idle seconds after, with the
# focus still in the box, and its resident memory then.
#   bench/paste_bench.sh [build dir]       (needs xdotool and xclip)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
veltano="$build/app/veltano"
[ -x "$veltano" ] || { echo "paste_bench: $veltano is missing; build first" >&2; exit 2; }
for tool in xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "paste_bench: $tool is needed" >&2; exit 2; }
done
# shellcheck source=../scripts/lib/x-session.sh
. "$root/scripts/lib/x-session.sh"
x_session_start --window-manager
trap x_session_stop EXIT

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, in clock ticks
hz=$(getconf CLK_TCK)

echo "| paste | busy after Ctrl+V | processor time in 5 idle s | resident memory |"
echo "|---|---|---|---|"
for megabytes in 1 10; do
  "$veltano" 2>/dev/null &
  pid=$!
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Veltano$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.05
  done
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  head -c $((megabytes << 20)) /dev/zero | tr '\0' '1' | xclip -selection clipboard -loops 1 &
  sleep 0.5
  start=$(date +%s%N)
  xdotool key ctrl+v
  last=$(ticks "$pid")
  busy_until=$start
  quiet=0
  while [ "$quiet" -lt 10 ] && [ $((($(date +%s%N) - start) / 1000000000)) -lt 120 ]; do
    sleep 0.05
    now=$(ticks "$pid")
    if [ "$now" != "$last" ]; then
      last=$now
      busy_until=$(date +%s%N)
      quiet=0
    else
      quiet=$((quiet + 1))
    fi
  done
  answered=$(((busy_until - start) / 1000000))
  before=$(ticks "$pid")
  sleep 5
  idle=$(($(ticks "$pid") - before))
  rss=$(awk '/VmRSS/{print $2}' "/proc/$pid/status")
  printf '| %d MB | %d ms | %d ms | %d kB |\n' "$megabytes" "$answered" $((idle * 1000 / hz)) "$rss"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
