#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Brings up the error report as a user meets it when memory runs out: Enter in the calculator,
# then Enter at ｴﾗｰ5 that follows; prints where the window manager put the report, as the
# version dialog's script does, and which window it belongs to. Fails when its frame stands
# partly outside the work area, when it is not a transient of the calculator (it would then
# have a task-bar button of its own and be placed as a window on its own), or, saying what it
# waited for, when a window does not come in time. Escape then answers No.
#   error-report-on-screen.sh PROGRAM
# PROGRAM runs out of memory at its next calculation (veltano_short_of_memory). Needs a window
# manager on $DISPLAY, xdotool, xwininfo and xprop (x11-utils).
set -u
# shellcheck source=window-checks.sh
. "$(dirname "$0")/window-checks.sh"

start_calculator "$1"
xdotool key Return
within "no ｴﾗｰ5 box was shown" shown '^ｴﾗｰ5$'
within "ｴﾗｰ5 did not get the keyboard" focused "$found"
xdotool key Return
within "no error report was shown" shown '^ｴﾗｰの通知$'
report=$found
within "the window manager did not take the report" managed "$report"
within "the report was never framed" framed "$report"
frame_in_work_area "$report"
inside=$?
owner=$(xprop -id "$report" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$')
echo "transient_for=${owner:-none} calculator=$(printf '0x%x' "$calculator")"
xdotool key Escape
[ "$inside" -eq 0 ] && [ "$((${owner:-0}))" -eq "$calculator" ]
