#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The desktop the Windows suite runs on, as a CTest fixture: `start` makes the build's Wine
# prefix when it is missing or stale, starts a headless X server and, in it, a Wine virtual
# desktop, and returns with both running; `stop` ends them. wine-run.sh, CTest's emulator,
# runs every test program there.
#   tests/windows/wine-session.sh start|stop BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$2" && pwd)
state="$build/wine-session"
# shellcheck source=wine-env.sh
. "$here/wine-env.sh"
# shellcheck source=../../scripts/lib/x-session.sh
. "$here/../../scripts/lib/x-session.sh"
prefix=$(sed -n 's/^VELTANO_WINEPREFIX:PATH=//p' "$build/CMakeCache.txt")
# Room for the windows at twice their size, as on the screens users set to 200 %.
desktop=2048x1536

case $1 in
  start)
    if [ -f "$state/processes" ]; then
      DISPLAY=$(cat "$state/display") wine_setup_environment "$prefix"
      wine_stop
      x_session_stop --state "$state"
    fi
    x_session_start --size "$desktop" --state "$state"
    stamp="$(wine --version) $desktop $(sha256sum <"$here/wine-env.sh" | cut -c1-16)"
    if [ ! -f "$prefix/.veltano" ] || [ "$(cat "$prefix/.veltano")" != "$stamp" ]; then
      wine_make_prefix "$prefix" "$desktop"
      wine_save_colours "$prefix/colours.reg"
      echo "$stamp" >"$prefix/.veltano"
    fi
    wine_setup_environment "$prefix"
    # The prefix is kept from run to run: its user settings start as Wine made them, whatever
    # a test that was stopped half-way left behind.
    wine_restore_colours "$prefix/colours.reg"
    wine_set_dpi 96
    wine_set_windows_version ""  # Wine's own default
    wine_start_desktop "$desktop"
    echo "Wine desktop of $prefix on $DISPLAY"
    ;;
  stop)
    [ -f "$state/display" ] || exit 0
    DISPLAY=$(cat "$state/display")
    export DISPLAY
    wine_setup_environment "$prefix"
    wine_stop
    x_session_stop --state "$state"
    ;;
  *)
    echo "usage: $0 start|stop BUILD_DIR" >&2
    exit 2
    ;;
esac
