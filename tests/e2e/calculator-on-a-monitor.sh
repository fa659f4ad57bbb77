#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Starts the program with the arguments given (a place asked with -qwindowgeometry) and prints
# the monitor whose work area (the monitor less what the task bar takes of it) holds the
# calculator's frame, the frame, as the X server and the window manager have them, and how far
# it stands from each edge of that work area:
# "monitor=DUMMY1 frame=449x84+2751+940 left=831 top=940 right=0 bottom=0". Fails, printing where the frame stands, when the
# frame does not come to stand whole in the work area of one monitor in time.
#   calculator-on-a-monitor.sh PROGRAM [ARGUMENT...]
# Needs a window manager on $DISPLAY, xrandr (x11-xserver-utils), xdotool, xwininfo and xprop.
set -u
# shellcheck source=window-checks.sh
. "$(dirname "$0")/window-checks.sh"

# The frame's place, "449x84+2751+940" and its four numbers in $frame_numbers.
frame_of() {
  framed "$1" || return 1
  frame_numbers=$(xwininfo -id "$1" | awk -v extents="$extents" '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 }
    END { split(extents, e, " ")
          print w + e[1] + e[2], h + e[3] + e[4], x - e[1], y - e[3] }')
  # shellcheck disable=SC2086  # four numbers
  printf '%sx%s+%s+%s\n' $frame_numbers
}

# The monitor whose work area holds the frame, and the frame's distance from the work area's
# edges: "DUMMY1 left=831 top=940 right=0 bottom=0" in $monitor.
on_a_monitor() {
  frame_of "$1" >/dev/null || return 1
  work=$(xprop -root _NET_WORKAREA | grep -o '= [0-9]*, [0-9]*, [0-9]*, [0-9]*' | tr -d '=,')
  # "0: DUMMY0 1920/508x1080/285+0+0  screen": its name, size and place.
  monitor=$(xrandr --listmonitors | awk -v frame="$frame_numbers" -v work="$work" '
    NR > 1 { split($3, g, /[x+\/]/)
             split(frame, f, " "); split(work, a, " ")
             left = g[5] > a[1] ? g[5] : a[1]; top = g[6] > a[2] ? g[6] : a[2]
             right = g[5] + g[1] < a[1] + a[3] ? g[5] + g[1] : a[1] + a[3]
             bottom = g[6] + g[3] < a[2] + a[4] ? g[6] + g[3] : a[2] + a[4]
             if (f[3] >= left && f[4] >= top && f[3] + f[1] <= right && f[4] + f[2] <= bottom) {
               sub(/^\+/, "", $2)
               print $2, "left=" f[3] - left, "top=" f[4] - top,
                 "right=" right - f[3] - f[1], "bottom=" bottom - f[4] - f[2]
               exit
             } }')
  [ -n "$monitor" ]
}

start_calculator "$@"
until on_a_monitor "$calculator"; do
  if [ "$(date +%s)" -ge "$deadline" ]; then
    echo "the calculator's frame $(frame_of "$calculator") stands whole in no monitor's work area"
    exit 1
  fi
  sleep 0.1
done
# shellcheck disable=SC2086  # the name and four distances
set -- $monitor
echo "monitor=$1 frame=$(frame_of "$calculator") $2 $3 $4 $5"
