#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The installer and the uninstaller while Veltano runs from the installed folder, in a fresh
# 64-bit Wine prefix of its own. Silently, each ends with exit code 3 and leaves the installed
# copy exactly as it was; interactively, driven by keys (tests/windows/win_installer_probe.cpp),
# each says so, キャンセル leaves the copy as it was, and once Veltano is closed 再試行 goes on to
# a complete install or a complete removal. Prints the copy (files, shortcut, entry) before
# and after each step.
#   tests/windows/test-installer-in-use.sh BUILD_DIR [SCREENSHOT_DIR]
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=installer-lib.sh
. "$here/installer-lib.sh"
installer_session_start "$1"
installer_shots "${2:-}"
program='C:\Program Files\Veltano\veltano.exe'

# Its output goes through a file: what it started may hold the descriptors it was given.
probe() {  # [program [argument]] -- steps...
  local status=0
  wine_ja "$(wine_path "$build")\\win_installer_probe.exe" "$@" "${shots_arg[@]}" \
    >"$installer_scratch/probe.out" 2>&1 || status=$?
  tr -d '\r' <"$installer_scratch/probe.out"
  return "$status"
}
# Veltano started from the installed folder, its window shown.
start_veltano() {
  setsid "${WINE_JA[@]}" "$program" </dev/null >/dev/null 2>&1 &
  wine_ja "$(wine_path "$build")\\win_installer_probe.exe" -- window=Veltano >/dev/null ||
    fail "Veltano starts from the installed folder"
}
# Fails unless the installed copy is what snapshot printed into FILE.
unchanged_since() {  # file when
  local now
  now=$(snapshot)
  if ! diff -u "$1" <(echo "$now"); then
    fail "$2: the installed copy is as it was"
  fi
  echo "ok: $2: the installed copy is exactly as it was (files, times, shortcut, entry)"
}
is_running() { wine_ja "$(wine_path "$build")\\win_installer_probe.exe" -- window=Veltano \
  >/dev/null 2>&1; }

run_silently "$installer"
complete_copy "$installed"
before="$installer_scratch/before"
snapshot | tee "$before"

echo
echo "== the installer, silently, while Veltano runs"
start_veltano
status=$(exit_code_of "$(wine_path "$installer")" /S)
[ "$status" = 3 ] || fail "the silent installer ends with exit code 3 while Veltano runs (it ended with $status)"
echo "ok: it ended with exit code 3"
unchanged_since "$before" "the silent installer"
is_running || fail "Veltano still runs"

echo
echo "== the installer, by keys, while Veltano runs: キャンセル"
shown=$(probe "$(wine_path "$installer")" /AllUsers -- 'window=Veltano セットアップ' key=enter message \
  shot=installer-in-use key=tab key=enter 'gone=Veltano セットアップ' ended)
echo "$shown"
# shellcheck disable=SC1003  # the backslash ends the folder's name; nothing is escaped
{ grep -q '^Veltano のファイルが使用中なので、インストールできません。' <<<"$shown" &&
  grep -qF 'C:\Program Files\Veltano\' <<<"$shown" &&
  grep -q '^起動している Veltano をすべて終了してから［再試行］を押してください。' <<<"$shown"; } ||
  fail "the message names Veltano, the file in use, and what to do"
{ grep -q '^  button: 再試行' <<<"$shown" && grep -q '^  button: キャンセル' <<<"$shown"; } ||
  fail "the message offers 再試行 and キャンセル"
grep -qx 'it ended with exit code 3' <<<"$shown" || fail "キャンセル ends the installer with exit code 3"
echo "ok: the installer says that Veltano's files are in use, with 再試行 and キャンセル"
unchanged_since "$before" "キャンセル"
is_running || fail "Veltano still runs"

echo
echo "== the installer, by keys: Veltano closed, then 再試行"
probe "$(wine_path "$installer")" /AllUsers -- 'window=Veltano セットアップ' key=enter message \
  close=Veltano key=enter button=閉じる shot=installer-done key=enter 'gone=Veltano セットアップ' \
  ended | tee "$installer_scratch/retry"
grep -qx 'it ended with exit code 0' "$installer_scratch/retry" || fail "the install ends with 0"
check_one "再試行 once Veltano was closed"
complete_copy "$installed"
[ "$(value DisplayVersion)" = 1.1.2 ] || fail "the entry is this version's"
echo "ok: 再試行 once Veltano was closed installs it whole"
snapshot | tee "$before"

echo
echo "== the uninstaller, silently, while Veltano runs"
start_veltano
status=$(command_line_exit_code 'C:\Program Files\Veltano\Uninstall.exe' \
  '/S _?=C:\Program Files\Veltano')
[ "$status" = 3 ] ||
  fail "the uninstaller run as QuietUninstallString says ends with exit code 3 while Veltano runs (it ended with $status)"
echo "ok: run as QuietUninstallString says, it ended with exit code 3"
unchanged_since "$before" "the silent uninstaller"
# Started plainly, the uninstaller returns at once and its copy does the work.
timeout 60 "${WINE_JA[@]}" 'C:\Program Files\Veltano\Uninstall.exe' /S
sleep 1
for _ in $(seq 100); do
  uninstaller_copy_runs || break
  sleep 0.2
done
! uninstaller_copy_runs || fail "the uninstaller's copy ends"
unchanged_since "$before" "the silent uninstaller started plainly"
is_running || fail "Veltano still runs"

echo
echo "== the uninstaller, by keys, while Veltano runs: キャンセル"
shown=$(probe 'C:\Program Files\Veltano\Uninstall.exe' -- 'window=Veltano アンインストール' \
  key=enter message shot=uninstaller-in-use key=tab key=enter 'gone=Veltano アンインストール')
echo "$shown"
{ grep -q '^Veltano のファイルが使用中なので、アンインストールできません。' <<<"$shown" &&
  grep -q '^  button: 再試行' <<<"$shown" && grep -q '^  button: キャンセル' <<<"$shown"; } ||
  fail "the uninstaller's message names Veltano and offers 再試行 and キャンセル"
unchanged_since "$before" "キャンセル in the uninstaller"
is_running || fail "Veltano still runs"

echo
echo "== the uninstaller, by keys: Veltano closed, then 再試行"
probe 'C:\Program Files\Veltano\Uninstall.exe' -- 'window=Veltano アンインストール' key=enter \
  message close=Veltano key=enter button=閉じる key=enter 'gone=Veltano アンインストール'
removed "$installed"
echo "ok: 再試行 once Veltano was closed removes it whole"
snapshot
echo "installer in-use test passed"
