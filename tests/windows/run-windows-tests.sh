#!/usr/bin/env bash
# Runs the CTest suite of the Windows build (scripts/dev.sh windows builds it) under Wine, on
# an Xvfb display, inside a Wine virtual desktop. The prefix is kept outside the tree and
# reused; it is made afresh when it is missing or Wine has changed.
#   tests/windows/run-windows-tests.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd)
if [ -z "${VELTANO_IN_XVFB:-}" ]; then
  exec env VELTANO_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi
# shellcheck source=wine-prefix.sh
. "$here/wine-prefix.sh"

prefix=$(sed -n 's/^VELTANO_WINEPREFIX:PATH=//p' "$build/CMakeCache.txt")
stamp="$(wine --version) $(sha256sum <"$here/wine-prefix.sh" | cut -c1-16)"
if [ ! -f "$prefix/.veltano" ] || [ "$(cat "$prefix/.veltano")" != "$stamp" ]; then
  wine_make_prefix "$prefix"
  echo "$stamp" >"$prefix/.veltano"
fi
wine_setup_environment "$prefix"
trap wine_stop EXIT
wine_start_desktop
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
