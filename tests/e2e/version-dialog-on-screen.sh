#!/bin/sh
# Opens the version dialog of the program as a user does (Alt+A in the calculator) and prints
# where the window manager put it, as the X server has it: its client area, its frame and the
# screen's work area (the screen less the task bar). Fails when the frame stands partly
# outside the work area, or when the dialog does not come within seconds.
#   version-dialog-on-screen.sh PROGRAM
# Needs a window manager on $DISPLAY, xdotool, xwininfo and xprop (x11-utils).
set -u
program=$1
"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT

find_window() {  # title pattern -> the window's id, within five seconds
  tries=50
  while [ $tries -gt 0 ]; do
    id=$(xdotool search --name "$1" 2>/dev/null | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    tries=$((tries - 1))
    sleep 0.1
  done
  return 1
}

calculator=$(find_window '^Veltano$') || { echo "no calculator window"; exit 1; }
xdotool windowactivate --sync "$calculator" key alt+a
dialog=$(find_window 'のﾊﾞｰｼﾞｮﾝ情報$') || { echo "no version dialog"; exit 1; }
# The frame's extents come once the window manager has framed the dialog.
tries=50
extents=""
while [ -z "$extents" ]; do
  tries=$((tries - 1))
  [ $tries -gt 0 ] || { echo "the dialog was never framed"; exit 1; }
  sleep 0.1
  extents=$(xprop -id "$dialog" _NET_FRAME_EXTENTS | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*$' |
    tr -d ,)
done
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
