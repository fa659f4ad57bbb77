# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# shellcheck shell=sh
# Sourced by the scripts here that watch the program's windows as the X server and the window
# manager have them. Needs xdotool, xwininfo and xprop (x11-utils).
#   within WHAT COMMAND...  runs the command until it succeeds; after 40 seconds from when this
#                           file was sourced, all steps together, prints "WHAT within 40
#                           seconds" and exits 1
#   shown PATTERN           $found becomes the mapped window of that title
#   managed WINDOW          the window manager has taken it and shows it
#   focused WINDOW          it is the active window and has the keyboard; asks for that otherwise
#   framed WINDOW           $extents becomes its frame's left, right, top and bottom
#   frame_in_work_area WINDOW  prints its client area, its frame and the screen's work area
#                           (the screen less the task bar), and inside=yes or inside=no;
#                           fails when the frame stands partly outside the work area
#   client_of WINDOW        prints its client area's size and place, "439x55+836+964", as
#                           the X server has it; the four numbers go to $client_numbers
#   tell_frames             plays a window manager that tells frames, on a display with none:
#                           the root's _NET_SUPPORTED names _NET_FRAME_EXTENTS
#   tell_frame WINDOW       tells it a frame of 5, 5, 24 and 5 pixels (left, right, top,
#                           bottom) in its _NET_FRAME_EXTENTS
#   start_calculator PROGRAM [ARGUMENT...]  starts it (ended when the script ends) and waits
#                           until its calculator is shown, managed and has the keyboard:
#                           $calculator

# A build with AddressSanitizer on a busy machine takes many seconds to show its windows.
deadline=$(($(date +%s) + 40))
within() {
  what=$1
  shift
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || { echo "$what within 40 seconds"; exit 1; }
    sleep 0.1
  done
}

shown() {
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n 1)
  [ -n "$found" ]
}
managed() {
  xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}
focused() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] &&
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  xdotool windowactivate "$1" 2>/dev/null
  return 1
}
framed() {
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
    grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*$' | tr -d ,)
  [ -n "$extents" ]
}

frame_in_work_area() {
  framed "$1" || return 1
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  width=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
  height=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
  work=$(xprop -root _NET_WORKAREA | grep -o '= [0-9]*, [0-9]*, [0-9]*, [0-9]*' | tr -d '=,')
  # shellcheck disable=SC2086  # split on purpose: the numbers become $1..$8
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
    return 1
  fi
}

client_of() {
  client_numbers=$(xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h, x, y }')
  # shellcheck disable=SC2086  # four numbers
  printf '%sx%s+%s+%s\n' $client_numbers
}
tell_frames() {
  xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_FRAME_EXTENTS
}
tell_frame() {
  xprop -id "$1" -f _NET_FRAME_EXTENTS 32c -set _NET_FRAME_EXTENTS '5, 5, 24, 5'
}

start_calculator() {
  "$@" >/dev/null 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null' EXIT
  within "no calculator window was shown" shown '^Veltano$'
  calculator=$found
  within "the window manager did not take the calculator" managed "$calculator"
  within "the calculator did not get the keyboard" focused "$calculator"
}
