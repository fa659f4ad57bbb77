# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154  # names, windows, programs: the caller's arrays
# Sourced by the start-up benchmarks: runs each program of the arrays names, windows and
# programs once per round, in an order that rotates from round to round, so that none always
# runs on a warmer machine than the others, and reports on the runs. The caller defines
#   measure WINDOW PROGRAM   -> prints "complete_ms rss_kb"
# and the array names holds veltano and minimal (and any others). A run is one session (an X
# server, a Wine desktop) of its own, started and ended by the caller around rotation_run.
#
# Why paired ratios: a run's times move with the machine's load by more than the programs
# differ, and a round's two starts see nearly the same load. So each round gives one ratio,
# veltano's time over minimal's in that round, and the figure is the median of those ratios,
# for each run and pooled over all runs; the medians of the times are there to read beside it.

median() { sort -n | awk '{v[NR]=$1} END{if (NR) print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

rotation_run() {  # run rounds samples-file: appends "run round name complete_ms rss_kb" lines
  local run=$1 rounds=$2 samples=$3 count=${#names[@]} i j k
  for ((k = 0; k < count; k++)); do  # warm the caches and the session for all of them
    measure "${windows[k]}" "${programs[k]}" >/dev/null
  done
  for ((i = 0; i < rounds; i++)); do
    for ((j = 0; j < count; j++)); do
      k=$(((i + j) % count))
      echo "$run $i ${names[k]} $(measure "${windows[k]}" "${programs[k]}")" >>"$samples"
    done
  done
}

# The ratios of NAME's to OTHER's value (column 4: time, 5: memory) in each round where both
# were measured, one a line; for one run, or every run with "all".
rotation_ratios() {  # samples-file name other column run|all
  awk -v a="$2" -v b="$3" -v c="$4" -v r="$5" '
    (r == "all" || $1 == r) && NF >= 5 && $c > 0 { v[$1 " " $2 " " $3] = $c; key[$1 " " $2] = 1 }
    END { for (k in key) if ((k " " a) in v && (k " " b) in v) print v[k " " a] / v[k " " b] }' "$1"
}

rotation_report() {  # samples-file runs
  local samples=$1 runs=$2 name run t r ratio figures=() pooled memory rounds
  printf '| run | %s | veltano / minimal, time (median of the rounds'"'"' ratios) |\n' \
    "$(printf '%s (median ms) | ' "${names[@]}" | sed 's/ | $//')"
  printf '|---|%s---|\n' "$(printf -- '---|%.0s' "${names[@]}")"
  for ((run = 1; run <= runs; run++)); do
    printf '| %d |' "$run"
    for name in "${names[@]}"; do
      printf ' %.1f |' "$(awk -v r="$run" -v n="$name" '$1==r && $3==n {print $4}' "$samples" | median)"
    done
    ratio=$(rotation_ratios "$samples" veltano minimal 4 "$run" | median)
    figures+=("$(printf '%.3f' "$ratio")")
    printf ' %.3f |\n' "$ratio"
  done
  echo
  printf '| program | visually complete (median ms) | resident memory (median kB) |\n|---|---|---|\n'
  for name in "${names[@]}"; do
    t=$(awk -v n="$name" '$3==n{print $4}' "$samples" | median)
    r=$(awk -v n="$name" '$3==n{print $5}' "$samples" | median)
    printf '| %s | %.1f | %d |\n' "$name" "$t" "$r"
    eval "time_$name=$t rss_$name=$r"
  done
  rounds=$(rotation_ratios "$samples" veltano minimal 4 all | wc -l)
  pooled=$(rotation_ratios "$samples" veltano minimal 4 all | median)
  memory=$(rotation_ratios "$samples" veltano minimal 5 all | median)
  printf 'veltano / minimal: time %.3f (median of %d paired rounds over %d runs; the runs: %s),' \
    "$pooled" "$rounds" "$runs" "${figures[*]}"
  printf ' memory %.3f\n' "$memory"
}
