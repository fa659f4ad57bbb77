#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Opens the version dialog of the program as a user does (Alt+A in the calculator) and prints
# where the window manager put it, as the X server has it: its client area, its frame and the
# screen's work area (the screen less the task bar). Fails when the frame stands partly
# outside the work area, or, saying what it waited for, when a window does not come in time.
#   version-dialog-on-screen.sh PROGRAM
# Needs a window manager on $DISPLAY, xdotool, xwininfo and xprop (x11-utils).
set -u
# shellcheck source=window-checks.sh
. "$(dirname "$0")/window-checks.sh"

start_calculator "$1"
xdotool key alt+a
within "no version dialog was shown" shown 'のﾊﾞｰｼﾞｮﾝ情報$'
dialog=$found
within "the window manager did not take the version dialog" managed "$dialog"
within "the version dialog was never framed" framed "$dialog"
frame_in_work_area "$dialog" || exit 1
