#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Start-up of the installed Veltano for Windows beside a minimal Qt Widgets window built the
# same way (bench/minimal_window.cpp, put beside veltano.exe so that both load the same Qt),
# both under Wine, in one virtual desktop, in an order that rotates from run to run: launch
# until the main window stands visually complete (its pixels stop changing), and its working
# set once settled. Needs the Windows build and its installer (scripts/dev.sh windows).
#   bench/startup_bench_windows.sh [build dir] [runs]   (default build dir: build-windows)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build-windows}" && pwd)
runs=${2:-21}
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
# shellcheck disable=SC2119  # no options: the default screen; Wine's desktop manages the windows
x_session_start
trap 'wine_stop; x_session_stop; rm -rf "$prefix" "$samples"' EXIT
wine_make_prefix "$prefix"
# Wine manages the windows itself inside its virtual desktop; on a bare X server it would wait
# two seconds for each hidden window (the splash) to be withdrawn by a window manager.
# shellcheck disable=SC2119  # no size: the default desktop's
wine_start_desktop
timeout 180 "${WINE_JA[@]}" "$(wine_path "$installer")" /S
folder="$prefix/drive_c/Program Files/Veltano"
cp "$build/minimal_window.exe" "$folder/"
probe="$(wine_path "$build")\\win_startup_probe.exe"

measure() {  # window-name program -> "complete_ms rss_kb"
  wine_ja "$probe" "$1" 300 "$2" 2>/dev/null | tr -d '\r' |
    awk -F= '/^complete_ms=/{c=$2} /^rss_kb=/{r=$2} END{print c, r}'
}
names=(veltano minimal)
windows=(Veltano Minimal)
programs=('C:\Program Files\Veltano\veltano.exe' 'C:\Program Files\Veltano\minimal_window.exe')
rotation_run "$runs" "$samples"
echo "runs: $runs of each, order rotating, one Wine virtual desktop ($(wine --version))"
rotation_report "$samples"
