#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# The stack protector's guard is seeded anew in every process: five starts of a probe linked as
# veltano.exe is (win_stack_guard_probe.cpp) give five different values, none of them zero
# (never seeded) or the value a runtime falls back to when it cannot get random bytes
# (mingw-w64's 0xdeadbeefdeadbeef; libssp's terminator 0xff0a0000).
#   tests/windows/test-stack-guard.sh WINE_RUN PROBE.EXE
set -uo pipefail
run=$1 probe=$2
guards=()
for _ in 1 2 3 4 5; do
  guard=$("$run" "$probe" 2>/dev/null | tr -d '\r' | sed -n 's/^guard=\([0-9a-f]\{16\}\)$/\1/p')
  if [ -z "$guard" ]; then
    echo "FAILED: $(basename "$probe") printed no guard"
    exit 1
  fi
  guards+=("$guard")
done
echo "guards: ${guards[*]}"
for guard in "${guards[@]}"; do
  case $guard in
    0000000000000000 | deadbeefdeadbeef | 00000000ff0a0000)
      echo "FAILED: the guard $guard was never seeded from random bytes"
      exit 1
      ;;
  esac
done
distinct=$(printf '%s\n' "${guards[@]}" | sort -u | wc -l)
if [ "$distinct" -ne 5 ]; then
  echo "FAILED: five processes had $distinct different guards"
  exit 1
fi
echo "ok: five processes, five random guards"
