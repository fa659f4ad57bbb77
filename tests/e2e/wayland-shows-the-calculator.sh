#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The built program on a Wayland compositor: it makes a top-level surface titled "Veltano",
# the compositor configures it, and the program puts its first frame on it.
#   tests/e2e/wayland-shows-the-calculator.sh VELTANO
set -euo pipefail
protocol=$(mktemp)
trap 'kill "$program" 2>/dev/null || true; rm -f "$protocol"' EXIT
WAYLAND_DEBUG=client "$1" >/dev/null 2>"$protocol" &
program=$!
# libwayland 1.21 (Debian 12) writes an object as name@id, 1.23 (Debian 13) as name#id.
shown() {
  awk '/xdg_toplevel[@#][0-9]+\.set_title\("Veltano"\)/ { titled = 1 }
       titled && /xdg_toplevel[@#][0-9]+\.configure\(/ { configured = 1 }
       configured && /wl_surface[@#][0-9]+\.attach\(wl_buffer/ { shown = 1 }
       END { exit shown ? 0 : 1 }' "$protocol"
}
for _ in $(seq 200); do
  if shown; then
    echo "the calculator showed on Wayland, titled Veltano"
    exit 0
  fi
  sleep 0.05
done
echo "the calculator never showed on Wayland"
grep -v '^\[' "$protocol" | head
exit 1
