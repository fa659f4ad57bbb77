#!/bin/sh
# Opens the version dialog of the program as a user does (Alt+A in the calculator) and prints
# where the window manager put it, as the X server has it: its client area, its frame and the
# screen's work area (the screen less the task bar). Fails when the frame stands partly
# outside the work area, or, saying what it waited for, when a window does not come in time.
#   version-dialog-on-screen.sh PROGRAM
# Needs a window manager on $DISPLAY, xdotool, xwininfo and xprop (x11-utils).
set -u
program=$1
"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
# shellcheck source=window-checks.sh
. "$(dirname "$0")/window-checks.sh"

within "no calculator window was shown" shown '^Veltano$'
calculator=$found
within "the window manager did not take the calculator" managed "$calculator"
within "the calculator did not get the keyboard" focused "$calculator"
xdotool key alt+a
within "no version dialog was shown" shown 'のﾊﾞｰｼﾞｮﾝ情報$'
dialog=$found
within "the window manager did not take the version dialog" managed "$dialog"
within "the version dialog was never framed" framed "$dialog"
frame_in_work_area "$dialog" || exit 1
