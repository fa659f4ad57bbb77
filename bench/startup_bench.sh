#!/usr/bin/env bash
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
x_session_start

measure() {  # window-name program -> "complete_ms rss_kb"
  "$probe" --name "$1" --settle 300 --timeout 20 -- "$2" 2>/dev/null |
    awk -F= '/^complete_ms=/{c=$2} /^rss_kb=/{r=$2} END{print c, r}'
}

median() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

names=(veltano minimal)
windows=(Veltano Minimal)
programs=("$veltano" "$minimal")
if [ -n "$xcalc" ]; then
  names+=(xcalc)
  windows+=(Calculator)
  programs+=("$xcalc")
fi
count=${#names[@]}

samples=$(mktemp)
trap 'rm -f "$samples"; x_session_stop' EXIT
for ((k = 0; k < count; k++)); do  # warm the page cache for all of them
  measure "${windows[k]}" "${programs[k]}" >/dev/null
done
for ((i = 0; i < runs; i++)); do
  for ((j = 0; j < count; j++)); do
    k=$(((i + j) % count))
    echo "${names[k]} $(measure "${windows[k]}" "${programs[k]}")" >>"$samples"
  done
done

echo "runs: $runs of each, order rotating, one X server"
printf '| program | visually complete (median ms) | resident memory (median kB) |\n|---|---|---|\n'
for name in "${names[@]}"; do
  t=$(awk -v n="$name" '$1==n{print $2}' "$samples" | median)
  r=$(awk -v n="$name" '$1==n{print $3}' "$samples" | median)
  printf '| %s | %.1f | %d |\n' "$name" "$t" "$r"
  eval "time_$name=$t rss_$name=$r"
done
awk -v v="$time_veltano" -v m="$time_minimal" -v vr="$rss_veltano" -v mr="$rss_minimal" \
  'BEGIN{printf "veltano / minimal: time %.2f, memory %.2f\n", v/m, vr/mr}'
if [ -n "$xcalc" ]; then
  awk -v v="$time_veltano" -v x="$time_xcalc" \
    'BEGIN{printf "veltano / xcalc: time %.2f\n", v/x}'
fi
