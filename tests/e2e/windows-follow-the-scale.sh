#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Moves each of the program's windows, the calculator, the version dialog and a message box
# (ｴﾗｰ1, from "=" with nothing typed), from the monitor DUMMY0 onto DUMMY1 and back, as the
# window manager moves a window that a user drags, and prints each one's client area in the
# X server's pixels where it opened, on DUMMY1 and back on DUMMY0:
# "calculator=439x55,878x110,439x55". The program runs with DUMMY0 at a scale of 1 and DUMMY1
# at 2 (QT_SCREEN_SCALE_FACTORS), where a window keeps its size in logical pixels: twice as
# many of the server's on DUMMY1. Fails, saying which window, when one does not come to that
# size in time.
#   windows-follow-the-scale.sh PROGRAM
# Needs a window manager on $DISPLAY, monitors DUMMY0 and DUMMY1 side by side (xrandr),
# xdotool, xwininfo and xprop.
set -u
# shellcheck source=window-checks.sh
. "$(dirname "$0")/window-checks.sh"

# Where DUMMY1 begins on the screen: "1: DUMMY1 1280/338x1024/270+1920+0" gives 1920.
second=$(xrandr --listmonitors | awk '$2 == "DUMMY1" { split($3, at, "+"); print at[2] }')
[ -n "$second" ] || { echo "no monitor DUMMY1"; exit 1; }

size_of() {
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}
sized() {  # window WxH
  [ "$(size_of "$1")" = "$2" ]
}

# Moves the window onto DUMMY1 and back, and waits for its size on each.
follows() {  # name window
  name=$1
  at_one=$(size_of "$2")
  at_two="$((${at_one%x*} * 2))x$((${at_one#*x} * 2))"
  xdotool windowmove "$2" $((second + 100)) 100
  within "the $name on DUMMY1 did not come to $at_two" sized "$2" "$at_two"
  xdotool windowmove "$2" 100 100
  within "the $name back on DUMMY0 did not come to $at_one" \
    sized "$2" "$at_one"
  echo "$name=$at_one,$at_two,$(size_of "$2")"
}

export QT_SCREEN_SCALE_FACTORS="DUMMY0=1;DUMMY1=2"
start_calculator "$1"
follows calculator "$calculator"

xdotool key alt+a
within "no version dialog was shown" shown 'のﾊﾞｰｼﾞｮﾝ情報$'
dialog=$found
within "the window manager did not take the version dialog" managed "$dialog"
follows dialog "$dialog"
within "the version dialog did not get the keyboard" focused "$dialog"
xdotool key Escape
within "the version dialog did not close" sh -c "! xwininfo -id $dialog 2>/dev/null | grep -q IsViewable"

within "the calculator did not get the keyboard back" focused "$calculator"
xdotool key Return
within "no message box was shown" shown '^ｴﾗｰ1$'
box=$found
within "the window manager did not take the message box" managed "$box"
follows box "$box"
