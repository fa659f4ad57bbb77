#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Runs a command on a headless desktop of its own (scripts/lib/x-session.sh) and ends the
# desktop afterwards; the command's exit status is this script's.
#   scripts/lib/with-x-session.sh [--size WxH | --monitors WxH,WxH...] [--dpi N]
#                                  [--window-manager[=openbox|icewm]] -- COMMAND [ARGS...]
set -euo pipefail
# shellcheck source=x-session.sh
. "$(dirname "${BASH_SOURCE[0]}")/x-session.sh"
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  options+=("$1")
  shift
done
[ "${1:-}" = -- ] ||
  { echo "usage: $0 [--size WxH | --monitors WxH,...] [--dpi N] [--window-manager[=NAME]] -- COMMAND..." >&2; exit 2; }
shift
x_session_start "${options[@]}"
trap x_session_stop EXIT
status=0
"$@" || status=$?
exit "$status"
