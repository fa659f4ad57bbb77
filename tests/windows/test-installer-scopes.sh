#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# The installer's two scopes, in a fresh 64-bit Wine prefix of its own: /CurrentUser over an
# older copy for the user, silently, puts the program under %LOCALAPPDATA%\Programs\Veltano with
# an entry in HKCU and a shortcut in the user's Start menu, and nothing for the machine;
# /AllUsers beside it installs for the machine, each copy with its own entry; the user's copy
# in use stops the user's install with exit code 3; a user's install killed part-way and run
# again leaves one whole copy; the user's uninstaller, as QuietUninstallString runs it, removes
# the user's copy alone; by keys, started without a switch by an administrator, the installer
# asks for whom (a page of its own) and installs there, and the user's uninstaller by keys
# removes that copy alone; chosen for every user by keys, it runs again with administrator
# rights, as /AllUsers does: the installer and its uninstaller start with no more rights than
# the user's, which for an administrator under User Account Control (and for every program
# under Wine) are the limited half of their token. Prints each copy as it is.
#   tests/windows/test-installer-scopes.sh BUILD_DIR [SCREENSHOT_DIR]
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=installer-lib.sh
. "$here/installer-lib.sh"
installer_session_start "$1"
installer_shots "${2:-}"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltano'

# A folder of the user's profile as Windows names it, and where it is on drive C:.
profile_folder() {  # variable
  wine_ja cmd /c "echo %$1%" </dev/null 2>/dev/null | tr -d '\r'
}
unix_name() { local path=${1#[Cc]:\\}; echo "$drive/${path//\\//}"; }
local_app_data=$(profile_folder LOCALAPPDATA)
[[ "$local_app_data" == C:\\* ]] || fail "Wine names the user's LOCALAPPDATA ($local_app_data)"
user_folder_name="$local_app_data\\Programs\\Veltano"
user_installed=$(unix_name "$user_folder_name")
app_data=$(profile_folder APPDATA)
user_start_menu="$(unix_name "$app_data")/Microsoft/Windows/Start Menu/Programs"
machine_shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Veltano.lnk"

user_value() { { wine_reg query "$user_key" /v "$1" 2>/dev/null || true; } | tr -d '\r' |
  awk -v name="$1" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'; }
# The user's copy as they have it: its files, its shortcut and its entry.
user_copy() {
  local file
  echo "files in $user_folder_name:"
  if [ -d "$user_installed" ]; then
    (cd "$user_installed" && find . -type f -printf '%P\n' | LC_ALL=C sort | while read -r file; do
      printf '  %-34s %9d  %s\n' "$file" "$(stat -c %s "$file")" "$(sha256sum <"$file" | cut -c1-16)"
    done)
  fi
  echo "the user's Start-menu shortcuts:"
  find "$user_start_menu" -iname '*veltano*.lnk' -printf '  %P\n' 2>/dev/null | LC_ALL=C sort
  echo "the user's Programs-list entry (reg query $user_key):"
  if wine_reg query "$user_key" >/dev/null 2>&1; then
    wine_reg query "$user_key" | tr -d '\r' | sed '/^$/d; s/^/  /'
  else
    echo "  (none)"
  fi
}
# Its output goes through a file: what it started may hold the descriptors it was given.
probe() {  # [program [argument]] -- steps...
  local status=0
  wine_ja "$(wine_path "$build")\\win_installer_probe.exe" "$@" "${shots_arg[@]}" \
    >"$installer_scratch/probe.out" 2>&1 || status=$?
  tr -d '\r' <"$installer_scratch/probe.out"
  return "$status"
}
# The Windows processes of this prefix whose command line holds TEXT.
processes_of() {  # text
  local pid
  for pid in $(pgrep -f "$1" || true); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$installer_prefix"; then
      echo "$pid"
    fi
  done
}
check_user_entry() {  # version
  local folder=$user_folder_name
  if [ "$(user_value DisplayName)" != Veltano ] || [ "$(user_value DisplayVersion)" != "$1" ] ||
     [ "$(user_value Publisher)" != Veltano ] ||
     [ "$(user_value DisplayIcon)" != "$folder\\veltano.exe,0" ] ||
     [ "$(user_value InstallLocation)" != "$folder" ] ||
     [ "$(user_value UninstallString)" != "\"$folder\\Uninstall.exe\"" ] ||
     [ "$(user_value QuietUninstallString)" != "\"$folder\\Uninstall.exe\" /S _?=$folder" ] ||
     [ "$(user_value NoModify)" != 0x1 ] || [ "$(user_value NoRepair)" != 0x1 ] ||
     [ "$(($(user_value EstimatedSize)))" -lt 10000 ]; then
    fail "the user's entry names the program, version $1, its publisher, icon, place, uninstallers and size"
  fi
}
# The machine's copy as snapshot shows it, without the user's shortcut: a shortcut holds the
# times of the file it names, which the user's installs write anew.
machine_copy() { snapshot | grep -vF "$local_app_data" | grep -vF "$app_data"; }
nothing_for_the_machine() {  # when
  if [ -e "$installed" ] || [ -e "$machine_shortcut" ] ||
     wine_reg query "$uninstall_key" >/dev/null 2>&1 ||
     wine_reg query 'HKLM\Software\Veltano' >/dev/null 2>&1; then
    fail "$1: nothing for the machine (Program Files, its Start menu, HKLM)"
  fi
}

# The rights a program's manifest asks Windows for as it starts.
execution_level() { grep -ao 'requestedExecutionLevel level="[A-Za-z]*"' "$1" | head -n 1; }

echo "== /CurrentUser, silently, over an older copy for the user"
older="$installer_scratch/older"
(cd "$build" && cpack -G NSIS -B "$older" -D CPACK_PACKAGE_VERSION=1.1.1 >/dev/null)
run_silently "$(ls "$older"/veltano-*-win64.exe)" /CurrentUser
[ "$(user_value DisplayVersion)" = 1.1.1 ] || fail "the older copy installed for the user"
run_silently "$installer" /CurrentUser
user_copy
complete_copy "$user_installed"
check_user_entry 1.1.2
[ -f "$user_start_menu/Veltano.lnk" ] || fail "a shortcut in the user's Start menu"
nothing_for_the_machine "/CurrentUser"
echo "ok: installed for the user alone, over the older copy: files, entry, shortcut"
for file in "$installer" "$user_installed/Uninstall.exe"; do
  echo "$(basename "$file") asks for: $(execution_level "$file")"
  [ "$(execution_level "$file")" = 'requestedExecutionLevel level="asInvoker"' ] ||
    fail "$(basename "$file") starts with the rights of whoever starts it (asInvoker)"
done
echo "ok: neither asks for rights as it starts"

echo
echo "== /AllUsers beside it"
run_silently "$installer" /AllUsers
complete_copy "$installed"
if [ "$(value DisplayVersion)" != 1.1.2 ] ||
   [ "$(value InstallLocation)" != 'C:\Program Files\Veltano' ] || [ ! -f "$machine_shortcut" ]; then
  fail "/AllUsers installs for the machine"
fi
complete_copy "$user_installed"
check_user_entry 1.1.2
snapshot
echo "ok: a copy for the machine beside the user's, each with its own entry and shortcut"
machine_before="$installer_scratch/machine" user_before="$installer_scratch/user"
machine_copy >"$machine_before"
user_copy >"$user_before"
unchanged() {  # when
  if ! diff -u "$machine_before" <(machine_copy) || ! diff -u "$user_before" <(user_copy); then
    fail "$1: both copies are as they were"
  fi
}

echo
echo "== the user's copy in use"
setsid "${WINE_JA[@]}" "$user_folder_name\\veltano.exe" </dev/null >/dev/null 2>&1 &
probe -- window=Veltano >/dev/null || fail "Veltano starts from the user's copy"
status=$(exit_code_of "$(wine_path "$installer")" /S /CurrentUser)
[ "$status" = 3 ] || fail "the user's install ends with exit code 3 while the user's copy runs (it ended with $status)"
unchanged "the user's install while the user's copy runs"
probe -- close=Veltano >/dev/null
echo "ok: it ended with exit code 3 and changed nothing"

echo
echo "== the user's install stopped part-way, then run again"
for when in 0.7 1.3; do
  setsid "${WINE_JA[@]}" "$(wine_path "$installer")" /S /CurrentUser </dev/null >/dev/null 2>&1 &
  runner=$!
  sleep "$when"
  for pid in $(processes_of "$(basename "$installer")"); do
    kill -KILL "$pid" 2>/dev/null || true
  done
  wait "$runner" 2>/dev/null || true
  uninstaller=$(user_value UninstallString | tr -d '"')
  if [ -z "$uninstaller" ] || [ ! -f "$(unix_name "$uninstaller")" ]; then
    fail "killed $when s in, the user's entry and its uninstaller are there"
  fi
  run_silently "$installer" /CurrentUser
  complete_copy "$user_installed"
  check_user_entry 1.1.2
  echo "ok: killed $when s in: the entry and its uninstaller were there; run again, the copy is whole"
done
unchanged "after the stopped installs run again"

echo
echo "== the user's uninstaller, as QuietUninstallString runs it"
status=$(command_line_exit_code "$user_folder_name\\Uninstall.exe" "/S _?=$user_folder_name")
[ "$status" = 0 ] || fail "the user's uninstaller ends with 0 (it ended with $status)"
for _ in $(seq 40); do
  [ -e "$user_installed" ] || break
  sleep 0.5
done
user_copy
if [ -e "$user_installed" ] || [ -e "$user_start_menu/Veltano.lnk" ] ||
   wine_reg query "$user_key" >/dev/null 2>&1 || wine_reg query 'HKCU\Software\Veltano' >/dev/null 2>&1; then
  fail "the user's copy, shortcut and entry are gone"
fi
diff -u "$machine_before" <(machine_copy) || fail "the machine's copy is as it was"
left=$(find "$(dirname "$user_installed")" -mindepth 1 -printf '%P ')
echo "left in $local_app_data\\Programs (Windows' folder for the user's programs): ${left:-nothing}"
echo "ok: exit code 0; the user's copy, shortcut and entry are gone, the machine's copy is as it was"

echo
echo "== by keys, without a switch: the page that asks for whom"
shown=$(probe "$(wine_path "$installer")" -- 'window=Veltano セットアップ' \
  'button=すべてのユーザー用にインストールする' 'button=自分用にだけインストールする' shot=scope-page \
  key=alt+m shot=scope-page-for-me key=enter button=インストール key=enter button=閉じる key=enter \
  'gone=Veltano セットアップ' ended || true)
echo "$shown"
grep -qx 'it ended with exit code 0' <<<"$shown" || fail "chosen by keys, the user's install ends with 0"
complete_copy "$user_installed"
check_user_entry 1.1.2
diff -u "$machine_before" <(machine_copy) || fail "the machine's copy is as it was"
echo "ok: the page offers both; 自分用にだけ installs for the user"

echo
echo "== the user's uninstaller by keys, then the machine's silently"
probe "$user_folder_name\\Uninstall.exe" -- 'window=Veltano アンインストール' key=enter button=閉じる \
  key=enter 'gone=Veltano アンインストール' || fail "the user's uninstaller runs by keys"
for _ in $(seq 40); do
  [ -e "$user_installed" ] || break
  sleep 0.5
done
if [ -e "$user_installed" ] || [ -e "$user_start_menu/Veltano.lnk" ] ||
   wine_reg query "$user_key" >/dev/null 2>&1; then
  fail "by keys, the user's uninstaller removes the user's copy, shortcut and entry"
fi
diff -u "$machine_before" <(machine_copy) || fail "the machine's copy is as it was"

echo
echo "== by keys, without a switch: すべてのユーザー用, which runs the installer again with the rights"
shown=$(probe "$(wine_path "$installer")" -- 'window=Veltano セットアップ' key=alt+a key=enter \
  button=インストール shot=folder-page-for-everyone key=enter button=閉じる key=enter \
  'gone=Veltano セットアップ' ended || true)
echo "$shown"
grep -qx 'it ended with exit code 0' <<<"$shown" || fail "chosen by keys, the install for every user ends with 0"
complete_copy "$installed"
if [ "$(value InstallLocation)" != 'C:\Program Files\Veltano' ] || [ ! -f "$machine_shortcut" ] ||
   [ -e "$user_installed" ]; then
  fail "すべてのユーザー用 installs for the machine, and not for the user"
fi
echo "ok: すべてのユーザー用 installs for the machine"
uninstall "$installed"
nothing_for_the_machine "the machine's uninstaller"
echo "ok: each uninstaller removed its own copy"
echo "installer scopes test passed"
