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

# Every step waits for what it needs, all of them together for at most 40 seconds: a build
# with AddressSanitizer on a busy machine takes many seconds to show its windows.
deadline=$(($(date +%s) + 40))
within() {  # what-failed command...: runs the command until it succeeds or time is up
  what=$1
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "$what within 40 seconds"; exit 1; }
    sleep 0.1
  done
}

shown() {  # title pattern: $found becomes the mapped window of that title
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
  [ -n "$found" ]
}
managed() {  # window: the window manager has taken it and shows it
  xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}
focused() {  # window: it is the active window and has the keyboard; asks for that otherwise
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] &&
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  xdotool windowactivate "$1" 2>/dev/null
  return 1
}
framed() {  # window: $extents becomes its frame's left, right, top and bottom
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
    grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*$' | tr -d ,)
  [ -n "$extents" ]
}

within "no calculator window was shown" shown '^Veltano$'
calculator=$found
within "the window manager did not take the calculator" managed "$calculator"
within "the calculator did not get the keyboard" focused "$calculator"
xdotool key alt+a
within "no version dialog was shown" shown 'のﾊﾞｰｼﾞｮﾝ情報$'
dialog=$found
within "the window manager did not take the version dialog" managed "$dialog"
within "the version dialog was never framed" framed "$dialog"
x=$(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {print $4}')
y=$(xwininfo -id "$dialog" | awk '/Absolute upper-left Y/ {print $4}')
width=$(xwininfo -id "$dialog" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$dialog" | awk '/Height:/ {print $2}')
work=$(xprop -root _NET_WORKAREA | grep -o '= [0-9]*, [0-9]*, [0-9]*, [0-9]*' | tr -d '=,')
# shellcheck disable=SC2086
set -- $extents $work
left=$1 right=$2 top=$3 bottom=$4 area_x=$5 area_y=$6 area_width=$7 area_height=$8
echo "client=${width}x${height}+${x}+${y}"
echo "frame=$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))"
echo "work_area=${area_width}x${area_height}+${area_x}+${area_y}"
if [ $((x - left)) -ge "$area_x" ] && [ $((y - top)) -ge "$area_y" ] &&
   [ $((x + width + right)) -le $((area_x + area_width)) ] &&
   [ $((y + height + bottom)) -le $((area_y + area_height)) ]; then
  echo "inside=yes"
else
  echo "inside=no"
  exit 1
fi
