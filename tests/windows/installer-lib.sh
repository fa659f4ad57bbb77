# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # installer, installed: for the scripts that source this
# What the Windows installer tests share, sourced by each: a fresh 64-bit Japanese Wine prefix
# of their own on a headless desktop, the installer run silently, the installed copy as the
# user has it (its files, shortcut and Programs-list entry), and the copy that the first
# release's installer made.
#   installer_session_start BUILD_DIR    sets build, installer, staged, drive, installed
# shellcheck source=wine-env.sh
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
# shellcheck source=../../scripts/lib/x-session.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x-session.sh"

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltano'

# The probe's --shots option (shots_arg) for the folder of screenshots a script is given as its
# second argument: none where it is given none.
installer_shots() {  # [folder]
  shots_arg=()
  [ -n "${1:-}" ] || return 0
  mkdir -p "$1"
  shots_arg=(--shots "$(wine_path "$(cd "$1" && pwd)")")
}
fail() { echo "FAILED: $*"; exit 1; }

installer_session_start() {  # build dir
  build=$(cd "$1" && pwd)
  installer=$(ls "$build"/veltano-*-win64.exe)
  # What the installer carries, as CPack staged it for makensis.
  staged=$(ls -d "$build"/_CPack_Packages/win64/NSIS/veltano-*-win64)
  installer_prefix=$(mktemp -d "${TMPDIR:-/tmp}/veltano-installer.XXXXXX")
  installer_scratch=$(mktemp -d "${TMPDIR:-/tmp}/veltano-installer-scratch.XXXXXX")
  # What winemenubuilder would make after this is the test's (installer_session_stop).
  touch "$installer_scratch/started"
  # Room for the windows at twice their size, as on a screen that users set to 200 %.
  local desktop=2048x1536
  x_session_start --size "$desktop"
  trap installer_session_stop EXIT
  wine_make_prefix "$installer_prefix" "$desktop"
  wine_start_desktop "$desktop"
  drive="$installer_prefix/drive_c"
  installed="$drive/Program Files/Veltano"
  # A step that fails without a word of its own still names itself.
  trap 'echo "FAILED: line $LINENO: $BASH_COMMAND (exit code $?)"' ERR
}

# The end of every installer test, however it ends: nothing of the prefix may be left running
# (wine_stop names what was), nor a menu entry of Wine's made for a shortcut of the
# installer's, which winemenubuilder would make if it ran; a test that passed fails then.
installer_session_stop() {
  local status=$? left=0 entries
  trap - ERR
  wine_stop || left=1
  # Either folder may not be there at all: then nothing was made.
  entries=$(find "$HOME/.local/share/applications" "$HOME/.config/menus" \
    -newer "$installer_scratch/started" -iname '*veltano*' 2>/dev/null || true)
  # shellcheck disable=SC2119 # its arguments are options, and none is needed here
  x_session_stop
  rm -rf "$installer_prefix" "$installer_scratch"
  if [ "$left" = 1 ]; then
    echo "FAILED: a program of the test's prefix outlived its wineserver and SIGKILL"
    status=1
  fi
  if [ -n "$entries" ]; then
    echo "FAILED: winemenubuilder ran, although it is off in every prefix; it made:"
    echo "$entries"
    status=1
  fi
  exit "$status"
}

# A path under drive C: as Windows names it.
windows_name() { local path=${1#"$drive"}; path=${path//\//\\}; echo "C:${path}"; }

# The exit code of a Windows program run to its end; one that hangs ends with 124.
exit_code_of() {  # program arguments...
  local status=0
  timeout 180 "${WINE_JA[@]}" "$@" </dev/null >/dev/null 2>&1 || status=$?
  echo "$status"
}

# The exit code of PROGRAM started with exactly this command line, as Windows and the tools
# that read QuietUninstallString start one (win_installer_probe; wine would quote an argument
# that holds a blank). Empty when it has not ended within 20 seconds.
command_line_exit_code() {  # program arguments
  wine_ja "$(wine_path "$build")\\win_installer_probe.exe" "$1" "$2" -- ended \
    >"$installer_scratch/command-line.out" 2>&1 || true
  tr -d '\r' <"$installer_scratch/command-line.out" |
    sed -n 's/^it ended with exit code \([0-9]*\)$/\1/p'
}

# An installer or uninstaller, silently, which must end with exit code 0.
run_silently() {  # program arguments...
  local program=$1 status
  shift
  [ -f "$program" ] || fail "there is no $program"
  status=$(exit_code_of "$(wine_path "$program")" /S "$@")
  [ "$status" -eq 0 ] ||
    fail "$(basename "$program")${*:+ $*} ran and ended with 0 (it ended with $status)"
}

# In a registry view (64 or 32): the names of the Programs-list entries that are Veltano's.
entries() { wine_ja reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' "/reg:$1" |
  tr -d '\r' | grep -ci 'veltano' || true; }
copies() { find "$drive" -iname veltano.exe | wc -l; }
shortcuts() { find "$drive" -iname '*veltano*.lnk' | wc -l; }
# A value of the entry, empty when there is none.
value() { { wine_reg query "$uninstall_key" /v "$1" 2>/dev/null || true; } | tr -d '\r' |
  awk -v name="$1" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print }'; }

# The installed copy as the user has it: the files of every folder Veltano may be in (size,
# time, SHA-256), the Start-menu shortcuts and the Programs-list entry.
snapshot() {
  local folder file
  for folder in "$drive/Program Files/Veltano" "$drive/Program Files (x86)/Veltano" \
                "$drive/Apps/Veltano"; do
    [ -d "$folder" ] || continue
    echo "files in $(windows_name "$folder"):"
    (cd "$folder" && find . -type f -printf '%P\n' | LC_ALL=C sort | while read -r file; do
      printf '  %-34s %9d  %s  %s\n' "$file" "$(stat -c %s "$file")" \
        "$(date -u -d "@$(stat -c %Y "$file")" +%FT%TZ)" "$(sha256sum <"$file" | cut -c1-16)"
    done)
  done
  echo "shortcuts:"
  find "$drive" -iname '*veltano*.lnk' -printf '%P\n' | LC_ALL=C sort | while read -r file; do
    echo "  $(windows_name "$drive/$file") $(sha256sum <"$drive/$file" | cut -c1-16)"
  done
  echo "the Programs-list entry (reg query /reg:64):"
  wine_reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | sed '/^$/d; s/^/  /' ||
    echo "  (none)"
}

# What keeps FOLDER from holding exactly what the installer carries, byte for byte, and its
# uninstaller; nothing when it does.
copy_differences() {  # folder
  local file differing=()
  [ -d "$1" ] || { echo "there is no $(windows_name "$1")"; return 0; }
  [ -f "$1/Uninstall.exe" ] || echo "$(windows_name "$1") holds no Uninstall.exe"
  diff <(cd "$staged" && { find . -type f -printf '%P\n'; echo Uninstall.exe; } | LC_ALL=C sort) \
       <(cd "$1" && find . -type f -printf '%P\n' | LC_ALL=C sort) >/dev/null ||
    echo "$(windows_name "$1") holds other files than the installer carries and Uninstall.exe"
  while read -r file; do
    cmp -s "$staged/$file" "$1/$file" || differing+=("$file")
  done < <(cd "$staged" && find . -type f -printf '%P\n')
  [ ${#differing[@]} -eq 0 ] ||
    echo "in $(windows_name "$1") ${#differing[@]} files are missing or not the installer's: ${differing[*]}"
}
complete_copy() {  # folder
  local differences
  differences=$(copy_differences "$1")
  [ -z "$differences" ] || fail "$differences"
}

# One entry in the 64-bit view and none in the 32-bit one, one copy, one shortcut.
check_one() {  # when
  { [ "$(entries 64)" = 1 ] && [ "$(entries 32)" = 0 ] && [ "$(copies)" = 1 ] &&
    [ "$(shortcuts)" = 1 ]; } ||
    fail "$1: one entry ($(entries 64) in the 64-bit view, $(entries 32) in the 32-bit one)," \
      "one copy ($(copies)), one shortcut ($(shortcuts))"
  echo "ok: $1: one entry, one copy of the program, one shortcut"
}

# The first release's installer: CPack's own template, a 64-bit installer whose Target came
# after $PROGRAMFILES64 (on a system with its 32-bit half it went to Program Files (x86)), a
# Start-menu folder with the program and an uninstaller. Made from this build as 1.1.1.
first_release_installer() {  # -> its path
  local out="$installer_scratch/first-release"
  if [ ! -d "$out" ]; then
    # shellcheck disable=SC2016  # $PROGRAMFILES64 is for NSIS to expand
    (cd "$build" && cpack -G NSIS -B "$out" -D CPACK_PACKAGE_VERSION=1.1.1 -D CPACK_MODULE_PATH= \
      -D "CPACK_NSIS_DEFINES=Target amd64-unicode" -D "CPACK_PACKAGE_EXECUTABLES=veltano;Veltano" \
      -D CPACK_NSIS_DISPLAY_NAME=Veltano -D CPACK_NSIS_INSTALLED_ICON_NAME=veltano.exe \
      -D CPACK_NSIS_INSTALL_ROOT='$PROGRAMFILES64' >/dev/null)
  fi
  ls "$out"/veltano-*-win64.exe
}

# What an uninstaller left (nothing, once it is done): the folder, the shortcut, the entry
# and the first release's maker key in either registry view.
leftovers() {  # folder
  [ ! -e "$1" ] || echo "the uninstaller removed $(windows_name "$1")"
  [ "$(shortcuts)" = 0 ] || echo "the uninstaller removed the shortcut"
  local view key
  for view in 64 32; do
    for key in "$uninstall_key" "$uninstall_key.Upgrading" 'HKLM\Software\Veltano'; do
      if wine_ja reg query "$key" "/reg:$view" >/dev/null 2>&1; then
        echo "the uninstaller removed $key from the $view-bit view:"
        wine_ja reg query "$key" /s "/reg:$view" | tr -d '\r'
      fi
    done
  done
}

# True while an uninstaller's copy of itself (Un.exe in a ~nsu*.tmp folder of the temporary
# folder) runs in this test's prefix.
uninstaller_copy_runs() {
  local pid
  for pid in $(pgrep -f '~nsu[^ ]*\.tmp.Un\.exe' || true); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$installer_prefix"; then
      return 0
    fi
  done
  return 1
}

# The uninstaller as Windows' Apps list runs it, silently: it copies itself away and runs from
# there, so its command returns before its work is done; waits until all is gone (20 s at
# most), then names what is left.
uninstall() {  # folder
  timeout 180 "${WINE_JA[@]}" "$(wine_path "$1")\\Uninstall.exe" /S
  removed "$1"
}
# Fails unless nothing of the copy in FOLDER is left within 20 s.
removed() {  # folder
  local left=""
  for _ in $(seq 40); do
    left=$(leftovers "$1")
    [ -n "$left" ] || break
    sleep 0.5
  done
  [ -z "$left" ] || fail "$left"
}
