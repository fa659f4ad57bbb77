#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The Windows installer end to end, in a fresh 64-bit Wine prefix of its own: the version
# information of the installer and its uninstaller; an older copy made the way the first
# release made it, then this installer over it, twice, silently; the Programs-list entry as
# Windows' Apps list shows it; the installed program driven (tests/windows/win_e2e_probe.cpp)
# at 96, 144 and 192 dpi with the registry naming a stand-in for the system-information tool;
# a silent uninstall as QuietUninstallString runs it that leaves nothing in either registry
# view; an install where /D= says; and the first release's copy in the folder this installer
# goes to, replaced in place.
#   tests/windows/test-installer.sh BUILD_DIR [SCREENSHOT_DIR]
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
shots=${2:-}
# shellcheck source=installer-lib.sh
. "$here/installer-lib.sh"
installer_session_start "$1"

# What Windows' Properties → Details shows of the installer and, once installed, of its
# uninstaller: the version information of resources/VersionInfo.cmake.
version_information() {  # file
  wine_ja "$(wine_path "$build")\\win_installer_probe.exe" -- "version=$1" | tr -d '\r'
}
check_version_information() {  # file
  local shown
  shown=$(version_information "$1")
  echo "$shown"
  { grep -qx '  ProductName=Veltano' <<<"$shown" &&
    grep -qx '  FileDescription=Veltano のセットアップ' <<<"$shown" &&
    grep -qx '  FileVersion=1.1.2' <<<"$shown" && grep -qx '  ProductVersion=1.1.2' <<<"$shown" &&
    grep -qx '  LegalCopyright=© 2003-2026 Veltano' <<<"$shown"; } ||
    fail "$1 carries the product's name, version, description and copyright"
}
check_version_information "$(wine_path "$installer")"
echo "ok: the installer carries its version information"

run_silently "$(first_release_installer)"
[ "$(copies)" = 1 ] || fail "the older copy installed"
echo "ok: an older copy (1.1.1) installed in $(dirname "$(find "$drive" -iname veltano.exe)" |
  sed "s|$drive|C:|")"

run_silently "$installer"
[ -f "$installed/veltano.exe" ] || fail "the installer put veltano.exe under C:\\Program Files\\Veltano"
[ ! -e "$drive/Program Files (x86)/Veltano" ] ||
  fail "nothing of it under Program Files (x86):" "$(find "$drive/Program Files (x86)/Veltano")"
{ [ -f "$installed/platforms/qwindows.dll" ] && [ -f "$installed/translations/qtbase_ja.qm" ]; } ||
  fail "the installer put Qt's plugin and translation beside it"
for licence in README MIT LGPL-3 GPL-3 qt6-base-copyright gcc-copyright mingw-w64-copyright; do
  [ -s "$installed/licenses/$licence.txt" ] || fail "the installer put licenses\\$licence.txt beside it"
done
[ -f "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Veltano.lnk" ] ||
  fail "a Start-menu shortcut"
complete_copy "$installed"
echo "ok: installed over it in C:\\Program Files\\Veltano, with the licences of what it ships and a Start-menu shortcut"
check_version_information 'C:\Program Files\Veltano\Uninstall.exe'
echo "ok: so does the uninstaller"
echo "the Programs-list entry (reg query ... /reg:64):"
wine_reg query "$uninstall_key" | tr -d '\r' | sed '/^$/d; s/^/  /'
{ [ "$(value DisplayName)" = Veltano ] && [ "$(value DisplayVersion)" = 1.1.2 ] &&
  [ "$(value Publisher)" = Veltano ] &&
  [ "$(value DisplayIcon)" = 'C:\Program Files\Veltano\veltano.exe,0' ] &&
  [ "$(value InstallLocation)" = 'C:\Program Files\Veltano' ] &&
  [ "$(value UninstallString)" = '"C:\Program Files\Veltano\Uninstall.exe"' ] &&
  [ "$(value QuietUninstallString)" = \
    '"C:\Program Files\Veltano\Uninstall.exe" /S _?=C:\Program Files\Veltano' ] &&
  [ "$(value NoModify)" = 0x1 ] && [ "$(value NoRepair)" = 0x1 ]; } ||
  fail "the entry names the program, its version, publisher, icon, place and uninstaller"
size=$(($(value EstimatedSize)))
{ [ "$size" -gt 10000 ] && [ "$size" -lt 100000 ]; } || fail "the entry gives the size in kB ($size)"
echo "ok: the entry is complete, in the 64-bit view ($size kB)"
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

# As QuietUninstallString runs it, the uninstaller works in place and returns when it is done,
# with its exit code; its own file and the folder go a moment later.
status=$(command_line_exit_code 'C:\Program Files\Veltano\Uninstall.exe' \
  '/S _?=C:\Program Files\Veltano')
[ "$status" = 0 ] || fail "the uninstaller run as QuietUninstallString says ends with 0 (it ended with $status)"
removed "$installed"
[ "$(copies)" = 0 ] || fail "no copy of the program is left"
echo "ok: uninstalled as QuietUninstallString says, exit code 0, nothing of it left in either registry view"

run_silently "$installer" '/D=C:\Apps\Veltano'
{ [ -f "$drive/Apps/Veltano/veltano.exe" ] && [ "$(copies)" = 1 ] &&
  [ "$(value InstallLocation)" = 'C:\Apps\Veltano' ]; } || fail "/D= puts the program where it says"
uninstall "$drive/Apps/Veltano"
[ -d "$drive/Apps" ] || fail "the uninstaller leaves the folder above alone"
echo "ok: /D=C:\\Apps\\Veltano installs there, and the uninstaller takes it away from there"

# The first release's copy where this installer goes: replaced in place, with the first
# release's Start-menu folder and maker's key gone.
run_silently "$(first_release_installer)" '/D=C:\Program Files\Veltano'
[ -d "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Veltano" ] ||
  fail "the first release made a Start-menu folder"
run_silently "$installer"
check_one "over the first release in the same folder"
complete_copy "$installed"
[ ! -e "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Veltano" ] ||
  fail "the first release's Start-menu folder is gone"
! wine_reg query 'HKLM\Software\Veltano' >/dev/null 2>&1 || fail "the first release's key is gone"
uninstall "$installed"
echo "ok: over the first release in C:\\Program Files\\Veltano: one copy, one entry, one shortcut, and its own folder and key gone"
echo "installer test passed: $(basename "$installer"), $(du -h "$installer" | cut -f1)"
