#!/usr/bin/env bash
# The Windows installer end to end, in a fresh 64-bit Wine prefix of its own: an older copy
# made the way the first release made it, then this installer over it, twice, silently; the
# Programs-list entry as Windows' Apps list shows it; the installed program driven
# (tests/windows/win_e2e_probe.cpp) at 96, 144 and 192 dpi with the registry naming a stand-in
# for the system-information tool; a silent uninstall that leaves nothing in either registry
# view; and an install where /D= says.
#   tests/windows/test-installer.sh BUILD_DIR [SCREENSHOT_DIR]
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "$1" && pwd)
shots=${2:-}
# shellcheck source=wine-env.sh
. "$here/wine-env.sh"
# shellcheck source=../../scripts/lib/x-session.sh
. "$here/../../scripts/lib/x-session.sh"

installer=$(ls "$build"/veltano-*-win64.exe)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/veltano-installer.XXXXXX")
old=$(mktemp -d "${TMPDIR:-/tmp}/veltano-old-installer.XXXXXX")
# Room for the windows at twice their size, as on a screen that users set to 200 %.
desktop=2048x1536
x_session_start --size "$desktop"
trap 'wine_stop; x_session_stop; rm -rf "$prefix" "$old"' EXIT
wine_make_prefix "$prefix" "$desktop"
wine_start_desktop "$desktop"
drive="$prefix/drive_c"
installed="$drive/Program Files/Veltano"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltano'
fail() { echo "FAILED: $*"; exit 1; }
# A step that fails without a word of its own still names itself.
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND (exit code $?)"' ERR
# An installer or uninstaller, silently; one that hangs fails the test instead of holding it.
run_silently() {  # program arguments...
  local program=$1
  shift
  [ -f "$program" ] || fail "there is no $program"
  timeout 180 "${WINE_JA[@]}" "$(wine_path "$program")" /S "$@" ||
    fail "$(basename "$program") $* ran and ended with 0 (it ended with $?)"
}
# In a registry view (64 or 32): the names of the Programs-list entries that are Veltano's.
entries() { wine_ja reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "/reg:$1" |
  tr -d '\r' | grep -ci 'veltano' || true; }
copies() { find "$drive" -iname veltano.exe | wc -l; }
shortcuts() { find "$drive" -iname '*veltano*.lnk' | wc -l; }
value() { wine_reg query "$uninstall_key" /v "$1" | tr -d '\r' | awk -v name="$1" '$1 == name {
  sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'; }

# The first release's installer: CPack's own template, a 64-bit installer whose Target came
# after $PROGRAMFILES64 (on a system with its 32-bit half it went to Program Files (x86)), a
# Start-menu folder with the program and an uninstaller. Made from this build as 1.1.1.
(cd "$build" && cpack -G NSIS -B "$old" -D CPACK_PACKAGE_VERSION=1.1.1 -D CPACK_MODULE_PATH= \
  -D "CPACK_NSIS_DEFINES=Target amd64-unicode" -D "CPACK_PACKAGE_EXECUTABLES=veltano;Veltano" \
  -D CPACK_NSIS_DISPLAY_NAME=Veltano -D CPACK_NSIS_INSTALLED_ICON_NAME=veltano.exe \
  -D CPACK_NSIS_INSTALL_ROOT='$PROGRAMFILES64' >/dev/null)
run_silently "$(ls "$old"/veltano-*-win64.exe)"
[ "$(copies)" = 1 ] || fail "the older copy installed"
echo "ok: an older copy (1.1.1) installed in $(dirname "$(find "$drive" -iname veltano.exe)" |
  sed "s|$drive|C:|")"

run_silently "$installer"
[ -f "$installed/veltano.exe" ] || fail "the installer put veltano.exe under C:\\Program Files\\Veltano"
[ ! -e "$drive/Program Files (x86)/Veltano" ] ||
  fail "nothing of it under Program Files (x86):" $(find "$drive/Program Files (x86)/Veltano")
[ -f "$installed/platforms/qwindows.dll" ] && [ -f "$installed/translations/qtbase_ja.qm" ] ||
  fail "the installer put Qt's plugin and translation beside it"
for licence in README LGPL-3 GPL-3 qt6-base-copyright gcc-copyright mingw-w64-copyright; do
  [ -s "$installed/licenses/$licence.txt" ] || fail "the installer put licenses\\$licence.txt beside it"
done
[ -f "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Veltano.lnk" ] ||
  fail "a Start-menu shortcut"
echo "ok: installed over it in C:\\Program Files\\Veltano, with the licences of what it ships and a Start-menu shortcut"
echo "the Programs-list entry (reg query ... /reg:64):"
wine_reg query "$uninstall_key" | tr -d '\r' | sed '/^$/d; s/^/  /'
[ "$(value DisplayName)" = Veltano ] && [ "$(value DisplayVersion)" = 1.1.2 ] &&
  [ "$(value Publisher)" = Veltano ] &&
  [ "$(value DisplayIcon)" = 'C:\Program Files\Veltano\veltano.exe,0' ] &&
  [ "$(value InstallLocation)" = 'C:\Program Files\Veltano' ] &&
  [ "$(value UninstallString)" = '"C:\Program Files\Veltano\Uninstall.exe"' ] &&
  [ "$(value QuietUninstallString)" = '"C:\Program Files\Veltano\Uninstall.exe" /S' ] &&
  [ "$(value NoModify)" = 0x1 ] && [ "$(value NoRepair)" = 0x1 ] ||
  fail "the entry names the program, its version, publisher, icon, place and uninstaller"
size=$(($(value EstimatedSize)))
[ "$size" -gt 10000 ] && [ "$size" -lt 100000 ] || fail "the entry gives the size in kB ($size)"
echo "ok: the entry is complete, in the 64-bit view ($size kB)"
check_one() {  # when
  [ "$(entries 64)" = 1 ] && [ "$(entries 32)" = 0 ] && [ "$(copies)" = 1 ] &&
    [ "$(shortcuts)" = 1 ] ||
    fail "$1: one entry ($(entries 64) in the 64-bit view, $(entries 32) in the 32-bit one)," \
      "one copy ($(copies)), one shortcut ($(shortcuts))"
  echo "ok: $1: one entry, one copy of the program, one shortcut"
}
check_one "over the older copy"
run_silently "$installer"
check_one "installed twice"
echo "the entry after the second install:"
wine_reg query "$uninstall_key" | tr -d '\r' | sed '/^$/d; s/^/  /'

# The tool the registry names lives in a folder whose name has a space.
mkdir -p "$drive/dir with space"
cp "$build/win_launch_target.exe" "$drive/dir with space/tool.exe"
wine_reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH \
  /d 'C:\dir with space\tool.exe' /f >/dev/null
shots_arg=()
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  shots_arg=(--shots "$(wine_path "$(cd "$shots" && pwd)")")
fi
probe() {  # scale in percent
  wine_ja "$(wine_path "$build")\\win_e2e_probe.exe" 'C:\Program Files\Veltano\veltano.exe' \
    'C:\dir with space\tool.exe' --scale "$1" "${shots_arg[@]}" | tr -d '\r'
}
probe 100
[ "$(tr -d '\r' <"$drive/dir with space/tool.exe.ran")" = "1 1 1 1 1" ] ||
  fail "the tool ran once, with no arguments, in a normal window in front"
# The user's DPI: LogPixels, read by each program at its start.
for dpi in 144 192; do
  wine_set_dpi "$dpi"
  probe $((dpi * 100 / 96))
done
wine_set_dpi 96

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
# work is done: wait until all is gone (20 s at most), then name what is left.
leftovers() {  # folder
  [ ! -e "$1" ] || echo "the uninstaller removed $1"
  [ "$(shortcuts)" = 0 ] || echo "the uninstaller removed the shortcut"
  local view key
  for view in 64 32; do
    for key in "$uninstall_key" 'HKLM\Software\Veltano'; do
      if wine_ja reg query "$key" "/reg:$view" >/dev/null 2>&1; then
        echo "the uninstaller removed $key from the $view-bit view:"
        wine_ja reg query "$key" /s "/reg:$view" | tr -d '\r'
      fi
    done
  done
}
uninstall() {  # folder
  timeout 180 "${WINE_JA[@]}" "$(wine_path "$1")\\Uninstall.exe" /S
  local left=""
  for _ in $(seq 40); do
    left=$(leftovers "$1")
    [ -n "$left" ] || break
    sleep 0.5
  done
  [ -z "$left" ] || fail "$left"
}
uninstall "$installed"
[ "$(copies)" = 0 ] || fail "no copy of the program is left"
echo "ok: uninstalled, nothing of it left in either registry view"

run_silently "$installer" '/D=C:\Apps\Veltano'
[ -f "$drive/Apps/Veltano/veltano.exe" ] && [ "$(copies)" = 1 ] &&
  [ "$(value InstallLocation)" = 'C:\Apps\Veltano' ] || fail "/D= puts the program where it says"
uninstall "$drive/Apps/Veltano"
[ -d "$drive/Apps" ] || fail "the uninstaller leaves the folder above alone"
echo "ok: /D=C:\\Apps\\Veltano installs there, and the uninstaller takes it away from there"
echo "installer test passed: $(basename "$installer"), $(du -h "$installer" | cut -f1)"
