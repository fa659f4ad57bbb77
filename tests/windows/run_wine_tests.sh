#!/usr/bin/env bash
# Cross-compiles the Windows backend of platform/os with its test, and runs it under Wine in a
# fresh 64-bit prefix with a Japanese system code page, on an Xvfb display so that the program
# the launcher starts can show its window.
#   tests/windows/run_wine_tests.sh [work dir]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mkdir -p "${1:-$root/build-wine}" && cd "${1:-$root/build-wine}" && pwd)
if [ -z "${VELTANO_IN_XVFB:-}" ]; then
  exec env VELTANO_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$work"
fi
cxx=x86_64-w64-mingw32-g++
flags=(-std=c++20 -O1 -static -municode -Wall -Wextra -Werror -I"$root")

"$cxx" "${flags[@]}" -mwindows -o "$work/win_launch_target.exe" \
  "$root/tests/windows/win_launch_target.cpp"
"$cxx" "${flags[@]}" -o "$work/tst_WindowsBackend.exe" \
  "$root/tests/windows/tst_WindowsBackend.cpp" \
  "$root"/platform/os/Windows*.cpp "$root/platform/os/RegistryValue.cpp" \
  "$root/platform/runtime/NumberText.cpp"

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
rm -rf "$WINEPREFIX"
# Wine takes its code page from the locale it is given: Japanese gives 932.
wine_binary=$(type -P wine)
wine() { env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$wine_binary" "$@"; }
wine wineboot -i >/dev/null 2>&1
# A crash must never wait for someone to close its dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

status=0
wine "$work/tst_WindowsBackend.exe" 'Z:'"${work//\//\\}"'\win_launch_target.exe' | tr -d '\r' || status=$?
WINEPREFIX="$WINEPREFIX" "$(type -P wineserver || echo /usr/lib/wine/wineserver64)" -k 2>/dev/null || true
exit "$status"
