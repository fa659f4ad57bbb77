# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the start-up benchmarks: runs each program of the arrays names, windows and
# programs in an order that rotates from run to run, so that none always runs on a warmer
# machine than the others, and reports the medians. The caller defines
#   measure WINDOW PROGRAM   -> prints "complete_ms rss_kb"
# and the array names holds veltano and minimal (and any others).

median() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# shellcheck disable=SC2154  # names, windows, programs: the caller's arrays
rotation_run() {  # runs samples-file
  local runs=$1 samples=$2 count=${#names[@]} i j k
  for ((k = 0; k < count; k++)); do  # warm the caches for all of them
    measure "${windows[k]}" "${programs[k]}" >/dev/null
  done
  for ((i = 0; i < runs; i++)); do
    for ((j = 0; j < count; j++)); do
      k=$(((i + j) % count))
      echo "${names[k]} $(measure "${windows[k]}" "${programs[k]}")" >>"$samples"
    done
  done
}

rotation_report() {  # samples-file
  local samples=$1 name t r
  printf '| program | visually complete (median ms) | resident memory (median kB) |\n|---|---|---|\n'
  for name in "${names[@]}"; do
    t=$(awk -v n="$name" '$1==n{print $2}' "$samples" | median)
    r=$(awk -v n="$name" '$1==n{print $3}' "$samples" | median)
    printf '| %s | %.1f | %d |\n' "$name" "$t" "$r"
    eval "time_$name=$t rss_$name=$r"
  done
  # shellcheck disable=SC2154  # time_NAME and rss_NAME: set by the eval above
  awk -v v="$time_veltano" -v m="$time_minimal" -v vr="$rss_veltano" -v mr="$rss_minimal" \
    'BEGIN{printf "veltano / minimal: time %.2f, memory %.2f\n", v/m, vr/mr}'
}
