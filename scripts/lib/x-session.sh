# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by every script that needs a headless desktop: an Xvfb server of its own on a free
# display, and, when asked, a window manager (openbox) that frames and activates windows as a
# desktop does. Needs Debian's xvfb, x11-utils (xprop) and, with a window manager, openbox (or
# icewm); with monitors, xrandr (x11-xserver-utils).
#
#   x_session_start [--size WxH | --monitors WxH,WxH...] [--dpi N]
#                   [--window-manager[=openbox|icewm]] [--state DIR]
#       exports DISPLAY; --monitors makes one screen of monitors of those sizes side by side,
#       their tops in line, named DUMMY0, DUMMY1... as Xorg's dummy driver names its outputs
#       (RandR 1.5 monitors, which Qt takes as its screens); --dpi sets the desktop's font DPI (Xft.dpi), as a desktop's scaling
#       setting does; --window-manager=icewm starts IceWM, which keeps its task bar out of the
#       screen's work area and leaves a window where the program asked for it (openbox places
#       it itself); with --state, writes DISPLAY and the server's processes to DIR so that
#       another process (a later test) can join the session and stop it
#   x_session_stop [--state DIR]
#       ends the window manager and the server of this shell, or of the session in DIR

x_session_wait() {  # seconds command...: true once the command succeeds
  local tries=$(($1 * 20))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

# A session that did not come up is ended here: its caller has set no trap for it yet, and a
# server left running would hold the descriptors its starter had open (a lock among them).
x_session_abandon() {  # why
  echo "x-session: $1" >&2
  rm -f "${X_SESSION_NUMBER_FILE:-}"
  # shellcheck disable=SC2119  # this shell's session, not one kept in a folder
  x_session_stop
}

# Monitors of those sizes side by side on the screen, the first with the screen's output.
x_session_monitors() {  # WxH,WxH...
  local monitor width height x=0 number=0 output=screen
  for monitor in ${1//,/ }; do
    width=${monitor%x*} height=${monitor#*x}
    # Their size in millimetres at 96 dpi, which the server reports and Qt divides by.
    xrandr --setmonitor "DUMMY$number" \
      "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+$x+0" "$output" >/dev/null ||
      return 1
    x=$((x + width)) number=$((number + 1)) output=none
  done
  [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: $number" ]
}

x_session_start() {
  local size=1024x768 manager="" state="" dpi="" monitors="" number monitor width=0 height=0
  while [ $# -gt 0 ]; do
    case $1 in
      --size) size=$2; shift ;;
      --monitors) monitors=$2; shift ;;
      --dpi) dpi=$2; shift ;;
      --window-manager) manager=openbox ;;
      --window-manager=openbox | --window-manager=icewm) manager=${1#--window-manager=} ;;
      --state) state=$2; shift ;;
      *) echo "x_session_start: unknown option $1" >&2; return 2 ;;
    esac
    shift
  done
  command -v Xvfb >/dev/null || { echo "x-session: Xvfb is needed (Debian's xvfb)" >&2; return 2; }
  if [ -n "$monitors" ]; then
    command -v xrandr >/dev/null ||
      { echo "x-session: xrandr is needed for monitors (Debian's x11-xserver-utils)" >&2; return 2; }
    for monitor in ${monitors//,/ }; do
      width=$((width + ${monitor%x*}))
      [ "${monitor#*x}" -le "$height" ] || height=${monitor#*x}
    done
    size=${width}x$height
  fi
  if [ -n "$manager" ] && ! command -v "$manager" >/dev/null; then
    echo "x-session: $manager is needed" >&2
    return 2
  fi
  # The server picks a free display and writes its number; it keeps none of our descriptors,
  # so that a test that starts it can end while the server goes on. Without -noreset it would
  # forget the root window's properties (Xft.dpi among them) whenever its last client left.
  X_SESSION_NUMBER_FILE=$(mktemp)
  setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
    3>"$X_SESSION_NUMBER_FILE" </dev/null >/dev/null 2>&1 &
  X_SESSION_SERVER=$!
  X_SESSION_MANAGER=""
  if ! x_session_wait 10 test -s "$X_SESSION_NUMBER_FILE"; then
    x_session_abandon "Xvfb did not start"
    return 1
  fi
  number=$(head -n 1 "$X_SESSION_NUMBER_FILE")
  rm -f "$X_SESSION_NUMBER_FILE"
  export DISPLAY=":$number"
  unset XAUTHORITY WAYLAND_DISPLAY
  x_session_wait 10 xprop -root -len 0 _NET_NONE ||
    { x_session_abandon "no X server answers on $DISPLAY"; return 1; }
  if [ -n "$monitors" ] && ! x_session_monitors "$monitors"; then
    x_session_abandon "the monitors $monitors could not be set"
    return 1
  fi
  if [ -n "$dpi" ]; then
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s' "$dpi")"
  fi
  if [ -n "$manager" ]; then
    setsid "$manager" </dev/null >/dev/null 2>&1 &
    X_SESSION_MANAGER=$!
    # A window manager announces itself on the root window once it manages windows; IceWM
    # then puts up its task bar and says what of the screen is left for windows.
    x_session_wait 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
      { x_session_abandon "$manager did not start"; return 1; }
    if [ "$manager" = icewm ]; then
      # Its first work area may still be the whole screen; the task bar's height comes off it
      # once the bar is up, and a program started before would be placed under the bar.
      # shellcheck disable=SC2016  # for the sh that x_session_wait starts
      x_session_wait 10 sh -c 'set -- $(xprop -root _NET_WORKAREA | grep -o "= [0-9, ]*" |
          tr -d "=,"); [ -n "${4:-}" ] &&
          [ "$4" -lt "$(xwininfo -root | awk "/Height:/ { print \$2 }")" ]' ||
        { x_session_abandon "icewm left no room for its task bar in its work area"; return 1; }
    fi
  fi
  if [ -n "$state" ]; then
    mkdir -p "$state"
    echo "$DISPLAY" >"$state/display"
    echo "$X_SESSION_SERVER $X_SESSION_MANAGER" >"$state/processes"
  fi
}

# shellcheck disable=SC2120  # --state DIR comes from the scripts that source this
x_session_stop() {
  local processes="${X_SESSION_MANAGER:-} ${X_SESSION_SERVER:-}" pid
  if [ "${1:-}" = --state ]; then
    processes=$(cat "$2/processes" 2>/dev/null || true)
    rm -f "$2/display" "$2/processes"
  fi
  for pid in $processes; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $processes; do
    # Not a child of every caller: wait until it is gone all the same.
    x_session_wait 5 sh -c "! kill -0 $pid" || kill -9 "$pid" 2>/dev/null || true
  done
  X_SESSION_SERVER=""
  X_SESSION_MANAGER=""
}
