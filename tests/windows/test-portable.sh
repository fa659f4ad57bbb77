#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The portable copy (veltano-VERSION-win64.zip), in a fresh 64-bit Wine prefix of its own where
# no installer has run: unpacked into a folder with a Japanese name and a blank in it
# (C:\ツール\電卓 Veltano), it holds exactly what the installer installs, and the program runs
# from there (tests/windows/win_e2e_probe.cpp: a result, the error boxes, the version dialog,
# the system-information tool); the registry (both views of HKLM, and HKCU) and the user's
# profile are the same before and after.
#   tests/windows/test-portable.sh BUILD_DIR [SCREENSHOT_DIR]
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=installer-lib.sh
. "$here/installer-lib.sh"
installer_session_start "$1"
shots=${2:-}
zip=$(ls "$build"/veltano-*-win64.zip)
folder="$drive/ツール/電卓 Veltano"
profile="$drive/users"

# The tool the registry names, set before the first look: the program reads it, and writes
# nothing.
mkdir -p "$drive/dir with space"
cp "$build/win_launch_target.exe" "$drive/dir with space/tool.exe"
wine_reg add 'HKLM\SOFTWARE\Microsoft\Shared Tools\MSINFO' /v PATH \
  /d 'C:\dir with space\tool.exe' /f >/dev/null

# The registry as reg.exe exports it (in UTF-16, here made UTF-8), and the files of the
# profiles with their sizes and times. Left out are two records of Wine's own, which change
# whatever program runs: the display adapter's DriverDateData, the time at which Wine's
# display driver last set itself up (any program that uses user32), and the keys under
# HKCU\Software\Wine\Temporary System Parameters, where Wine keeps the system parameters that
# Windows keeps in memory (any Qt program, a minimal Qt window as well).
look() {  # folder
  local view
  mkdir -p "$1"
  wine_reg export HKCU "$(wine_path "$1/hkcu")" /y >/dev/null
  wine_reg export HKLM "$(wine_path "$1/hklm-64")" /y >/dev/null
  wine_ja reg export HKLM "$(wine_path "$1/hklm-32")" /y /reg:32 >/dev/null
  for view in hkcu hklm-64 hklm-32; do
    iconv -f UTF-16 -t UTF-8 "$1/$view" | tr -d '\r' | grep -v -e '^$' -e '^"DriverDateData"=' \
      -e '^\[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters' >"$1/$view.reg"
    rm "$1/$view"
  done
  (cd "$profile" && find . -printf '%P %y %s %T@\n' | LC_ALL=C sort) >"$1/profile.txt"
}
look "$installer_scratch/before"
echo "before: $(wc -l <"$installer_scratch/before/profile.txt") entries in the profiles," \
  "$(cat "$installer_scratch"/before/*.reg | wc -l) lines of registry"

mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
echo "unpacked $(basename "$zip") into $(windows_name "$folder"):"
(cd "$folder" && find . -type f -printf '  %P\n' | LC_ALL=C sort)
diff <(cd "$staged" && find . -type f -printf '%P\n' | LC_ALL=C sort) \
     <(cd "$folder" && find . -type f -printf '%P\n' | LC_ALL=C sort) ||
  fail "the zip holds the files the installer installs, but its uninstaller"
while read -r file; do
  cmp -s "$staged/$file" "$folder/$file" || fail "$file in the zip is the installer's"
done < <(cd "$staged" && find . -type f -printf '%P\n')
echo "ok: the same files as the installer installs, byte for byte"

shots_arg=()
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  shots_arg=(--shots "$(wine_path "$(cd "$shots" && pwd)")")
fi
wine_ja "$(wine_path "$build")\\win_e2e_probe.exe" 'C:\ツール\電卓 Veltano\veltano.exe' \
  'C:\dir with space\tool.exe' --scale 100 "${shots_arg[@]}" >"$installer_scratch/probe.out" ||
  { tr -d '\r' <"$installer_scratch/probe.out"; fail "the program runs from the portable folder"; }
tr -d '\r' <"$installer_scratch/probe.out"
[ "$(tr -d '\r' <"$drive/dir with space/tool.exe.ran")" = "1 1 1 1 1" ] ||
  fail "the tool ran once, with no arguments, in a normal window in front"
echo "ok: run from $(windows_name "$folder"), it works as the installed program does"

look "$installer_scratch/after"
changed=0
for part in hkcu.reg hklm-64.reg hklm-32.reg profile.txt; do
  if ! diff -u "$installer_scratch/before/$part" "$installer_scratch/after/$part"; then
    changed=1
  fi
done
[ "$changed" = 0 ] || fail "the registry and the profiles are as they were"
echo "ok: the registry (HKCU, HKLM in both views) and the profiles are as they were"
echo "portable test passed: $(basename "$zip"), $(du -h "$zip" | cut -f1)"
