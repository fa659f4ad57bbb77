#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Start-up of the installed Veltano for Windows beside a minimal Qt Widgets window doing the
# same visible work, built the same way (bench/minimal_window.cpp, put beside veltano.exe so
# that both load the same Qt and the same windowsvista style), under Wine: launch until the
# main window stands visually complete (its pixels stop changing), and its working set once
# settled, measured from inside Wine's virtual desktop by win_startup_probe.exe. Each run is an
# X server and a Wine desktop of its own; in it, every round starts each program once, in an
# order that rotates from round to round, and gives the ratio of Veltano's time to the minimal
# window's (bench/rotation.sh). Needs the Windows build and its installer (scripts/dev.sh
# windows).
#   bench/startup_bench_windows.sh [--cold] [build dir] [rounds] [runs]
#       (default build dir: build-windows, 21 rounds, 3 runs)
# --cold: before each start, the installed folder's files (the program, Qt's DLLs and
# plug-ins, the minimal window) are dropped from the page cache; Wine's own DLLs stay, mapped
# by the Wine processes of the desktop.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cold=0
if [ "${1:-}" = --cold ]; then
  cold=1
  shift
fi
build=$(cd "${1:-$root/build-windows}" && pwd)
rounds=${2:-21}
runs=${3:-3}
installer=$(ls "$build"/veltano-*-win64.exe 2>/dev/null || true)
for f in "$installer" "$build/minimal_window.exe" "$build/win_startup_probe.exe"; do
  if [ ! -f "$f" ]; then
    echo "startup_bench_windows: ${f:-the installer} is missing; build first (scripts/dev.sh windows)" >&2
    exit 2
  fi
done
# shellcheck source=../tests/windows/wine-env.sh
. "$root/tests/windows/wine-env.sh"
# shellcheck source=../scripts/lib/x-session.sh
. "$root/scripts/lib/x-session.sh"
# shellcheck source=rotation.sh
. "$root/bench/rotation.sh"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/veltano-bench.XXXXXX")
samples=$(mktemp)
# shellcheck disable=SC2119  # this shell's session
trap 'wine_stop; x_session_stop; rm -rf "$prefix" "$samples"' EXIT
# Wine manages the windows itself inside its virtual desktop; on a bare X server it would wait
# two seconds for each hidden window (the splash) to be withdrawn by a window manager.
session_start() {
  # shellcheck disable=SC2119  # a session of the default size, no window manager
  x_session_start
  # shellcheck disable=SC2119  # the desktop of the default size
  wine_start_desktop
}
session_stop() {
  wine_stop
  # shellcheck disable=SC2119  # this shell's session
  x_session_stop
}
# shellcheck disable=SC2119  # a session of the default size, no window manager
x_session_start
wine_make_prefix "$prefix"
# shellcheck disable=SC2119  # the desktop of the default size
wine_start_desktop
timeout 180 "${WINE_JA[@]}" "$(wine_path "$installer")" /S
folder="$prefix/drive_c/Program Files/Veltano"
cp "$build/minimal_window.exe" "$folder/"
probe="$(wine_path "$build")\\win_startup_probe.exe"
session_stop

forget() {  # folder: drops its files from the page cache (posix_fadvise DONTNEED)
  find "$1" -type f -print0 |
    xargs -0 -r -I{} dd if={} iflag=nocache count=0 status=none 2>/dev/null || true
}
measure() {  # window-name program -> "complete_ms rss_kb"
  [ "$cold" = 0 ] || forget "$folder"
  wine_ja "$probe" "$1" 300 "$2" 2>/dev/null | tr -d '\r' |
    awk -F= '/^complete_ms=/{c=$2} /^rss_kb=/{r=$2} END{print c, r}'
}
names=(veltano minimal)
windows=(Veltano Minimal)
programs=('C:\Program Files\Veltano\veltano.exe' 'C:\Program Files\Veltano\minimal_window.exe')
for ((run = 1; run <= runs; run++)); do
  session_start
  rotation_run "$run" "$rounds" "$samples"
  session_stop
done
echo "$rounds rounds in each of $runs runs (an X server and a Wine desktop each), order" \
  "rotating, $([ "$cold" = 1 ] && echo "cold: the installed folder dropped from the page cache before each start" || echo warm)," \
  "$(wine --version)"
rotation_report "$samples" "$runs"
