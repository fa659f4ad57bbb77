#!/usr/bin/env bash
# Start-up of Veltano against a minimal Qt Widgets window, in one X server, alternating the two:
# launch until the main window is mapped, and resident memory once it has settled.
#   bench/startup_bench.sh [build dir] [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
probe="$build/tests/support/x11_probe"
veltano="$build/app/veltano"
minimal="$build/bench/minimal_window"
for f in "$probe" "$veltano" "$minimal"; do
  [ -x "$f" ] || { echo "missing $f: build first (scripts/dev.sh bench)" >&2; exit 2; }
done

if [ -z "${DISPLAY:-}" ] || [ "${STARTUP_BENCH_IN_XVFB:-}" != 1 ]; then
  exec env STARTUP_BENCH_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi

measure() {  # window-name program -> "mapped_ms rss_kb"
  "$probe" --name "$1" --settle 300 --close --timeout 20 -- "$2" 2>/dev/null |
    awk -F= '/^mapped_ms=/{m=$2} /^rss_kb=/{r=$2} END{print m, r}'
}

median() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

samples=$(mktemp)
trap 'rm -f "$samples"' EXIT
measure Veltano "$veltano" >/dev/null  # warm the page cache for both
measure Minimal "$minimal" >/dev/null
for ((i = 0; i < runs; i++)); do
  echo "veltano $(measure Veltano "$veltano")" >>"$samples"
  echo "minimal $(measure Minimal "$minimal")" >>"$samples"
done

vt=$(awk '$1=="veltano"{print $2}' "$samples" | median)
mt=$(awk '$1=="minimal"{print $2}' "$samples" | median)
vr=$(awk '$1=="veltano"{print $3}' "$samples" | median)
mr=$(awk '$1=="minimal"{print $3}' "$samples" | median)
echo "runs: $runs each, alternating, one X server"
awk -v v="$vt" -v m="$mt" 'BEGIN{printf "launch to mapped (median ms): veltano %.1f  minimal %.1f  ratio %.2f\n", v, m, v/m}'
awk -v v="$vr" -v m="$mr" 'BEGIN{printf "resident memory (median kB):  veltano %d  minimal %d  ratio %.2f\n", v, m, v/m}'
