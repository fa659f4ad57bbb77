#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Plays a window manager that tells frames (_NET_SUPPORTED names _NET_FRAME_EXTENTS) and tells
# the calculator its frame only after the calculator has been shown and placed without one, as
# IceWM may: no ConfigureNotify and no move come after it. Starts the program with the
# arguments given (a place past the screen's far corner) on a display with no window manager,
# waits until the calculator stands against the screen's far edges, tells it a frame of 5, 5,
# 24 and 5 pixels, and prints where the client area and that frame then stand:
# "client=439x55+836+964 frame=449x84+831+940 right=0 bottom=0". Fails, printing where the
# client area stands, when it does not come to stand with its frame against those edges in time.
#   frame-told-late.sh PROGRAM [ARGUMENT...]
# Needs an X display with no window manager, xdotool, xwininfo, xprop and xdpyinfo.
set -u
# shellcheck source=window-checks.sh
. "$(dirname "$0")/window-checks.sh"

# Whether the client area and a frame of those sides (left right top bottom) stand against the
# screen's right and bottom edges.
against_the_far_edges() {
  client_of "$1" >/dev/null
  # shellcheck disable=SC2086  # four numbers each
  set -- $client_numbers "$2" "$3" "$4" "$5"
  [ $(($3 + $1 + $6)) -eq "$screen_width" ] && [ $(($4 + $2 + $8)) -eq "$screen_height" ]
}

screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
screen_width=${screen%x*}
screen_height=${screen#*x}
tell_frames

"$@" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
within "no calculator window was shown" shown '^Veltano$'
calculator=$found
within "the calculator, told no frame, did not stand against the far edges" \
  against_the_far_edges "$calculator" 0 0 0 0
tell_frame "$calculator"
until against_the_far_edges "$calculator" 5 5 24 5; do
  if [ "$(date +%s)" -ge "$deadline" ]; then
    echo "told its frame, the calculator stayed at $(client_of "$calculator")"
    exit 1
  fi
  sleep 0.1
done
# shellcheck disable=SC2086  # four numbers
set -- $client_numbers
echo "client=$(client_of "$calculator") frame=$(($1 + 10))x$(($2 + 29))+$(($3 - 5))+$(($4 - 24))" \
  "right=0 bottom=0"
