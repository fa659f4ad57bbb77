#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# The installer when it cannot finish, and when another of Veltano's installers or
# uninstallers runs, in a fresh 64-bit Wine prefix of its own:
# - silently, to a drive that fills up (a 5 MB drive T:), it ends with exit code 5 and takes away
#   what it wrote there, files and folders, leaving the user's and the installed copy as they
#   were; by keys, with a file of the user's where it would make a folder, it says why, and
#   takes away what it wrote, leaving the user's file;
# - while an uninstaller (by keys) runs, a silent installer ends with exit code 4 having changed
#   nothing; by keys it says so, キャンセル ends it with 4, 再試行 once the other has ended
#   installs; two silent installers started together end with 0 or 4, never 3, and leave one
#   whole copy.
# Prints the copy before and after each step.
#   tests/windows/test-installer-faults.sh BUILD_DIR [SCREENSHOT_DIR]
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The small drive is a tmpfs mounted in a mount namespace of this test's own, which goes with
# its last process, however the test ends. Inside a Debian root whose namespace is private
# already, / is no mount point and keeps its propagation.
if [ -z "${VELTANO_FAULTS_NAMESPACE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || { echo "FAILED: the full-drive case mounts a tmpfs: run as root"; exit 1; }
  propagation=private
  unshare --mount --propagation private true 2>/dev/null || propagation=unchanged
  exec env VELTANO_FAULTS_NAMESPACE=1 unshare --mount --propagation "$propagation" "$0" "$@"
fi

# shellcheck source=installer-lib.sh
. "$here/installer-lib.sh"
installer_session_start "$1"
installer_shots "${2:-}"

# Its output goes through a file: what it started may hold the descriptors it was given.
probe() {  # [program [argument]] -- steps...
  local status=0
  wine_ja "$(wine_path "$build")\\win_installer_probe.exe" "$@" "${shots_arg[@]}" \
    >"$installer_scratch/probe.out" 2>&1 || status=$?
  tr -d '\r' <"$installer_scratch/probe.out"
  return "$status"
}
# Fails unless the installed copy is what snapshot printed into FILE.
unchanged_since() {  # file when
  if ! diff -u "$1" <(snapshot); then
    fail "$2: the installed copy is as it was"
  fi
  echo "ok: $2: the installed copy is exactly as it was (files, times, shortcut, entry)"
}
# Every file and folder under FOLDER, with the sizes of the files.
tree_of() {  # folder
  (cd "$1" && find . -mindepth 1 -printf '%y %P %s\n' | LC_ALL=C sort |
    awk '{ if ($1 == "d") print "  " $2 "/"; else print "  " $2 " " $3 }')
}

run_silently "$installer"
complete_copy "$installed"
before="$installer_scratch/before"
snapshot >"$before"

echo "== silently, to a drive that fills up"
small="$installer_scratch/small-drive"
mkdir -p "$small"
mount -t tmpfs -o size=5m,mode=755 veltano-small "$small"
# Unmounted before the scratch folder goes (lazily: Wine may hold a file there still).
exit_trap=$(trap -p EXIT)
exit_trap=${exit_trap#trap -- \'}
exit_trap=${exit_trap%\' EXIT}
# shellcheck disable=SC2064  # the earlier trap's command, as it is now
trap "umount -l '$small' 2>/dev/null || true; $exit_trap" EXIT
ln -sfn "$small" "$installer_prefix/dosdevices/t:"
# What the user has there: a folder with a file of theirs.
mkdir -p "$small/Apps"
echo "the user's" >"$small/Apps/notes.txt"
users="$installer_scratch/users"
tree_of "$small" >"$users"
status=$(exit_code_of "$(wine_path "$installer")" /S '/D=T:\Apps\New\Veltano')
echo "to T:\\Apps\\New\\Veltano it ended with exit code $status; T: holds:"
tree_of "$small"
[ "$status" = 5 ] || fail "on a full drive the installer ends with exit code 5 (it ended with $status)"
diff -u "$users" <(tree_of "$small") ||
  fail "it takes away what it wrote, T:\\Apps\\New with it, and leaves the user's T:\\Apps\\notes.txt"
unchanged_since "$before" "a full drive"
echo "ok: it ended with exit code 5 and took away what it wrote, leaving the user's files"

echo
echo "== by keys, with a file of the user's where it would make a folder"
apps="$drive/Apps/Veltano"
mkdir -p "$apps"
echo "the user's" >"$apps/translations"
tree_of "$apps" >"$users"
shown=$(probe "$(wine_path "$installer")" '/AllUsers /D=C:\Apps\Veltano' -- 'window=Veltano セットアップ' \
  key=enter message shot=installer-cannot-write key=tab key=enter button=キャンセル key=escape \
  'box=C:\Apps\Veltano に書き込めない' shot=installer-failed key=enter \
  'gone=Veltano セットアップ' ended || true)
echo "$shown"
if ! grep -q '^C:\\Apps\\Veltano に書き込めないので、Veltano をインストールできませんでした。' <<<"$shown" ||
   ! grep -q '^このインストールで書き込んだファイルとフォルダは取り除きました。' <<<"$shown"; then
  fail "the installer says that it could not write there, and that it took away what it wrote"
fi
grep -qx 'it ended with exit code 2' <<<"$shown" || fail "the failed install ends with exit code 2"
echo "C:\\Apps\\Veltano holds:"
tree_of "$apps"
diff -u "$users" <(tree_of "$apps") || fail "it takes away what it wrote and leaves the user's file"
rm -rf "$drive/Apps"
unchanged_since "$before" "a file in the way"
echo "ok: it said why, took away what it wrote and left the user's file"

echo
echo "== while an uninstaller runs"
# The uninstaller's first page, shown until it is closed.
probe 'C:\Program Files\Veltano\Uninstall.exe' -- 'window=Veltano アンインストール' >/dev/null ||
  fail "the uninstaller shows its first page"
status=$(exit_code_of "$(wine_path "$installer")" /S)
[ "$status" = 4 ] || fail "a silent installer ends with exit code 4 while an uninstaller runs (it ended with $status)"
unchanged_since "$before" "a silent installer while the uninstaller runs"
shown=$(probe "$(wine_path "$installer")" -- message shot=installer-busy key=tab key=enter ended || true)
echo "$shown"
if ! grep -q '^Veltano の別のセットアップかアンインストールが実行中です。' <<<"$shown" ||
   ! grep -q '^  button: 再試行' <<<"$shown" || ! grep -q '^  button: キャンセル' <<<"$shown"; then
  fail "by keys, the installer says that another one runs, with 再試行 and キャンセル"
fi
grep -qx 'it ended with exit code 4' <<<"$shown" || fail "キャンセル ends it with exit code 4"
unchanged_since "$before" "キャンセル"
probe "$(wine_path "$installer")" /AllUsers -- message 'close=Veltano アンインストール' message key=enter \
  button=インストール key=enter button=閉じる key=enter 'gone=Veltano セットアップ' ended |
  tee "$installer_scratch/retry"
grep -qx 'it ended with exit code 0' "$installer_scratch/retry" ||
  fail "再試行 once the uninstaller was closed installs, with exit code 0"
check_one "再試行 once the uninstaller was closed"
complete_copy "$installed"
echo "ok: a second installer ends with 4 and changes nothing; by keys it says why, and 再試行 installs once the other has ended"

echo
echo "== two silent installers at once"
for round in 1 2 3; do
  first=$installer_scratch/first second=$installer_scratch/second
  (exit_code_of "$(wine_path "$installer")" /S >"$first") &
  exit_code_of "$(wine_path "$installer")" /S >"$second"
  # This one alone: the X server and the Wine desktop are this shell's jobs too.
  wait "$!"
  echo "round $round: they ended with $(cat "$first") and $(cat "$second")"
  if ! grep -qx '[04]' "$first" || ! grep -qx '[04]' "$second" ||
     ! grep -qx 0 "$first" "$second"; then
    fail "each ends with 0 or with 4 (another runs), at least one with 0"
  fi
  check_one "two at once, round $round"
  complete_copy "$installed"
done
echo "ok: two at once end with 0 or 4, never 3, and leave one whole copy"
echo "installer faults test passed"
