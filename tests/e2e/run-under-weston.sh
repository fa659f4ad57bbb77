#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Runs a command as the client of a headless weston of its own (a private runtime folder and
# socket, no X display), with Qt on its Wayland platform; ends weston afterwards.
#   tests/e2e/run-under-weston.sh COMMAND [ARGS...]
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
weston --backend=headless-backend.so --socket=veltano-test --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 200); do
  [ -S "$runtime/veltano-test" ] && break
  sleep 0.05
done
[ -S "$runtime/veltano-test" ] || { cat "$runtime/weston.log"; exit 1; }
env -u DISPLAY WAYLAND_DISPLAY=veltano-test QT_QPA_PLATFORM=wayland "$@"
