#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Runs the fuzz target for FUZZ_SECONDS (default 60) from the committed seeds; new inputs go
# to a scratch corpus, so the seeds stay as they are. The log is kept beside the target.
#   tests/fuzz/run-fuzz.sh FUZZ_TARGET SEED_CORPUS
set -euo pipefail
target=$1
seeds=$2
log="$(dirname "$target")/fuzz.log"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
status=0
"$target" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -timeout=5 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1 || status=$?
grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
fi
exit "$status"
