#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Plays a window manager that tells frames (_NET_SUPPORTED names _NET_FRAME_EXTENTS) and, as
# IceWM now and then does, frames the error report at another place than the program gave it:
# on a display with no window manager, brings up the report as the user meets it (Enter in the
# calculator, Enter at ｴﾗｰ5), notes where the program put it, moves it so that it stands past
# the screen's right edge, then tells it a frame of 5, 5, 24 and 5 pixels, the calculator's;
# prints where it then stands: "client=786x404+6+108 back=yes". Fails, printing where it stands, when it does not come back to
# the place the program gave it in time.
#   report-framed-late.sh PROGRAM
# PROGRAM runs out of memory at its next calculation (veltano_short_of_memory). Needs an X
# display with no window manager, xdotool, xwininfo, xprop and xdpyinfo.
set -u
# shellcheck source=window-checks.sh
. "$(dirname "$0")/window-checks.sh"

at() { [ "$(client_of "$1")" = "$2" ]; }
not_at() { [ "$(client_of "$1")" != "$2" ]; }

screen_width=$(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1] }')
tell_frames

"$1" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
within "no calculator window was shown" shown '^Veltano$'
# The calculator framed as the report will be, so that the program knows the report's frame
# before the report has it.
tell_frame "$found"
xdotool windowfocus --sync "$found" key Return
within "no ｴﾗｰ5 box was shown" shown '^ｴﾗｰ5$'
xdotool windowfocus --sync "$found" key Return
within "no error report was shown" shown '^ｴﾗｰの通知$'
report=$found
given=$(client_of "$report")
xdotool windowmove --sync "$report" $((screen_width - 100)) 0
within "the report could not be moved" not_at "$report" "$given"
tell_frame "$report"
until at "$report" "$given"; do
  if [ "$(date +%s)" -ge "$deadline" ]; then
    echo "told its frame, the report stayed at $(client_of "$report"), not at $given"
    exit 1
  fi
  sleep 0.1
done
echo "client=$given back=yes"
