#!/usr/bin/env bash
# The Windows installer end to end: installs it silently into a fresh Wine prefix, drives the
# installed program (tests/windows/win_e2e_probe.cpp) with the registry naming a stand-in for
# the system-information tool, uninstalls it silently and checks that nothing of it is left.
#   tests/windows/test-installer.sh BUILD_DIR [SCREENSHOT_DIR]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd)
shots=${2:-}
# shellcheck source=wine-env.sh
. "$here/wine-env.sh"
# shellcheck source=../../scripts/lib/x-session.sh
. "$here/../../scripts/lib/x-session.sh"

installer=$(ls "$build"/veltano-*-win64.exe)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/veltano-installer.XXXXXX")
x_session_start
trap 'wine_stop; x_session_stop; rm -rf "$prefix"' EXIT
wine_make_prefix "$prefix"
wine_start_desktop
drive="$prefix/drive_c"
installed="$drive/Program Files/Veltano"
fail() { echo "FAILED: $*"; exit 1; }

wine_ja "Z:${installer//\//\\}" /S
[ -f "$installed/veltano.exe" ] || fail "the installer put veltano.exe under Program Files"
[ -f "$installed/platforms/qwindows.dll" ] && [ -f "$installed/translations/qtbase_ja.qm" ] ||
  fail "the installer put Qt's plugin and translation beside it"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Veltano/Veltano.lnk"
[ -f "$shortcut" ] || fail "a Start-menu shortcut"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltano'
wine_reg query "$uninstall_key" /v DisplayVersion | tr -d '\r' | grep -q '1\.1\.2$' ||
  fail "the Programs list shows version 1.1.2"
echo "ok: installed with a Start-menu shortcut and 1.1.2 in the Programs list"

# The tool the registry names lives in a folder whose name has a space.
mkdir -p "$drive/dir with space"
cp "$build/win_launch_target.exe" "$drive/dir with space/tool.exe"
wine_reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH \
  /d 'C:\dir with space\tool.exe' /f >/dev/null
shots_arg=()
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  shots_arg=("Z:$(cd "$shots" && pwd | tr / '\\')")
fi
wine_ja "Z:${build//\//\\}\\win_e2e_probe.exe" 'C:\Program Files\Veltano\veltano.exe' \
  'C:\dir with space\tool.exe' "${shots_arg[@]}" | tr -d '\r'
[ "$(tr -d '\r' <"$drive/dir with space/tool.exe.ran")" = "1 1 1 1 1" ] ||
  fail "the tool ran once, with no arguments, in a normal window in front"

# The start-up test run from the installed folder finds Qt's plugins and Japanese texts where
# that folder's qt.conf says they are; it needs Qt's test library beside it for the while.
qt_prefix=$(sed -n 's/^VELTANO_QT_PREFIX:INTERNAL=//p' "$build/CMakeCache.txt")
cp "$build/tst_StartApplication.exe" "$qt_prefix/bin/Qt6Test.dll" "$installed/"
wine_ja 'C:\Program Files\Veltano\tst_StartApplication.exe' -o 'C:\startup.txt,txt' || true
grep -q '^Totals: .* 0 failed' "$drive/startup.txt" ||
  { tr -d '\r' <"$drive/startup.txt"; fail "the start-up test passes in the installed folder"; }
rm "$installed/tst_StartApplication.exe" "$installed/Qt6Test.dll"
echo "ok: in the installed folder Qt finds its plugins and Japanese texts"

# The uninstaller copies itself away and runs from there, so its command returns before its
# work is done. It removes the program's folder before the Start-menu folder and the registry
# entry: wait until all three are gone (20 s at most), then name what is left.
leftovers() {
  [ ! -e "$installed" ] || echo "the uninstaller removed Program Files\\Veltano"
  [ ! -e "$(dirname "$shortcut")" ] || echo "the uninstaller removed the Start-menu folder"
  if wine_reg query "$uninstall_key" >/dev/null 2>&1; then
    echo "the uninstaller removed the Programs-list entry"
  fi
}
wine_ja 'C:\Program Files\Veltano\Uninstall.exe' /S
for _ in $(seq 40); do
  left=$(leftovers)
  [ -n "$left" ] || break
  sleep 0.5
done
[ -z "$left" ] || fail "$left"
echo "ok: uninstalled, nothing of it left"
echo "installer test passed: $(basename "$installer"), $(du -h "$installer" | cut -f1)"
