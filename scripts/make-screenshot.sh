#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Makes docs/screenshot.png, the README's picture: the built program under Xvfb with a window
# manager (openbox), after 7, Tab, 2, Enter. Needs xvfb, openbox, xdotool, x11-utils and
# imagemagick.
#   scripts/make-screenshot.sh [build dir]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
veltano="$build/app/veltano"
[ -x "$veltano" ] || { echo "make-screenshot: $veltano is missing; build first" >&2; exit 2; }
for tool in xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "make-screenshot: $tool is needed" >&2; exit 2; }
done
# shellcheck source=lib/x-session.sh
. "$root/scripts/lib/x-session.sh"
x_session_start --size 800x600 --window-manager
"$veltano" 2>/dev/null &
program=$!
trap 'kill "$program" 2>/dev/null || true; x_session_stop' EXIT
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Veltano$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.05
done
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool type 7
xdotool key Tab
xdotool type 2
xdotool key Return
sleep 0.5
# The window with its frame: the client area's place on the screen widened by the frame.
info=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
width=$(awk '/Width:/ {print $NF}' <<<"$info")
height=$(awk '/Height:/ {print $NF}' <<<"$info")
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' |
  awk '{print $3, $4, $5, $6}')
import -window root \
  -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
  +repage "$root/docs/screenshot.png"
echo "made docs/screenshot.png"
