#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# An upgrade stopped part-way, in a fresh 64-bit Wine prefix of its own: over a copy of this
# installer in the same folder, and over the first release's copy in Program Files (x86), the
# installer is killed at several points of its work. Each time the user must be left with a
# whole copy and an entry for it whose uninstaller is there, and running the installer again
# must leave one whole copy, one entry and one shortcut. Prints what each kill
# left.
#   tests/windows/test-installer-interrupted.sh BUILD_DIR
set -Eeuo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=installer-lib.sh
. "$here/installer-lib.sh"
installer_session_start "$1"
first_release=$(first_release_installer)
old_folder="$drive/Program Files (x86)/Veltano"
start_menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"

# The Windows processes of this prefix whose command line holds TEXT.
processes_of() {  # text
  local pid
  for pid in $(pgrep -f "$1" || true); do
    if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$installer_prefix"; then
      echo "$pid"
    fi
  done
}
# A Windows process that has never run. CreateProcess (Wine's as Windows') makes the process
# with its first thread suspended, waits until the process is set up, and only then lets the
# thread run: a maker killed in between leaves the process suspended for good, as Windows
# keeps it until it restarts. Such a process has not loaded kernel32.dll, which the first steps
# of every Windows program load.
never_ran() {
  local maps
  maps=$(cat "/proc/$1/maps" 2>/dev/null) && [ -n "$maps" ] || return 1  # gone
  [[ "$(readlink "/proc/$1/exe" 2>/dev/null)" != *wineserver* ]] &&
    ! grep -q 'kernel32\.dll' <<<"$maps"
}
# Until no uninstaller runs any more (20 s at most): a killed installer's uninstaller goes on.
# One that never ran is ended, as a restart of Windows ends it, and named; what still runs
# then is named, so that a stuck uninstaller can be told from a slow one.
settle() {
  local pid running=()
  for _ in $(seq 100); do
    [ -n "$(processes_of 'Uninstall\.exe|Un\.exe|REMOVE-UNINSTALLER')" ] || return 0
    sleep 0.2
  done
  for pid in $(processes_of 'Uninstall\.exe|Un\.exe|REMOVE-UNINSTALLER'); do
    if never_ran "$pid"; then
      echo "never ran, left suspended by the kill, ended as a restart ends it:" \
        "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
      kill -KILL "$pid" 2>/dev/null || true
    else
      running+=("$pid")
    fi
  done
  [ ${#running[@]} -gt 0 ] || return 0
  wine_describe "${running[@]}" | sed 's/^ */still running: /'
  fail "the uninstallers have ended"
}
# A machine without Veltano.
wipe() {
  rm -rf "$installed" "$old_folder" "$start_menu/Veltano" "$start_menu/Veltano.lnk"
  wine_reg delete "$uninstall_key" /f >/dev/null 2>&1 || true
  wine_reg delete "$uninstall_key.Upgrading" /f >/dev/null 2>&1 || true
  wine_reg delete 'HKLM\Software\Veltano' /f >/dev/null 2>&1 || true
}
# The installer started silently and stopped: at a point of time after its start, or when
# something shows (within 20 s); killed (SIGKILL, as a crash or Task Manager ends it), or with
# every program of the prefix at once (as when the power goes).
# Where the installer is, for a condition: the first release's uninstaller runs. Its process
# may be seen while the installer's CreateProcess is still setting it up; a kill then would
# stop the installer before it lets the uninstaller run, not while the uninstaller runs.
old_uninstaller_runs() {
  local pid
  for pid in $(processes_of 'Veltano.Uninstall\.exe"? /S .*_\?='); do
    ! never_ran "$pid" && return 0
  done
  return 1
}
stopped_install() {  # seconds|condition[+seconds] killed|power-gone
  setsid "${WINE_JA[@]}" "$(wine_path "$installer")" /S </dev/null >/dev/null 2>&1 &
  local runner=$! pid condition=${1%+*} later=0
  [ "$condition" = "$1" ] || later=${1#*+}
  if [[ "$1" =~ ^[0-9.]+$ ]]; then
    sleep "$1"
  else
    for _ in $(seq 1000); do
      ! "$condition" || break
      sleep 0.02
    done
    "$condition" || fail "$condition while the installer runs"
    sleep "$later"
  fi
  if [ "$2" = power-gone ]; then
    # Every program of the prefix goes at once: the server ends those it knows of, wine_stop
    # the rest (one being started as the server went).
    wine_stop
    wine_start_desktop 2048x1536
  else
    for pid in $(processes_of "$(basename "$installer")"); do
      kill -KILL "$pid" 2>/dev/null || true
    done
  fi
  wait "$runner" 2>/dev/null || true
  # What the stop left running in the prefix besides Wine's own services, for the log.
  echo "left running after the stop ($1 $2):"
  for pid in $(wine_processes "$installer_prefix"); do
    wine_describe "$pid" |
      grep -viE '^ *[0-9]+ [A-Z] ([^ ]*[\/])?(wineserver|services|winedevice|plugplay|svchost|rpcss|explorer|start)(64)?(\.exe)?( |$)' ||
      continue
    ! never_ran "$pid" || echo "    (it has not run yet)"
  done
}
# What the user has: the entry and whether its uninstaller is there, and each folder.
state() {
  local uninstaller folder
  uninstaller=$(value UninstallString | tr -d '"')
  if [ -n "$uninstaller" ]; then
    uninstaller="$drive/$(sed 's|^C:\\||; s|\\|/|g' <<<"$uninstaller")"
    printf 'entry %s, its uninstaller %s' "$(value DisplayVersion)" \
      "$([ -f "$uninstaller" ] && echo there || echo missing)"
  else
    printf 'no entry'
  fi
  uninstaller=$({ wine_reg query "$uninstall_key.Upgrading" /v InstallLocation 2>/dev/null || true; } |
    tr -d '\r' | sed -n 's/^ *InstallLocation *REG_SZ *//p')
  [ -z "$uninstaller" ] || printf "; the upgrade's entry for %s" "$uninstaller"
  for folder in "$installed" "$old_folder"; do
    [ -d "$folder" ] || continue
    printf '; %s: %d files' "$(windows_name "$folder")" "$(find "$folder" -type f | wc -l)"
    [ -n "$(copy_differences "$folder")" ] || printf ' (whole)'
  done
  echo
}
# A whole copy with an entry whose uninstaller is there beside it: what the user can run and
# repair or remove. While the first release's uninstaller runs, this copy's entry is the one
# the installer keeps under another key. Over a copy in the same folder, whose files are
# written over in place, an entry whose uninstaller is there is enough.
way_back() {  # this|first-release
  local key uninstaller folder
  for key in "$uninstall_key" "$uninstall_key.Upgrading"; do
    uninstaller=$({ wine_reg query "$key" /v UninstallString 2>/dev/null || true; } | tr -d '\r' |
      sed -n 's/^ *UninstallString *REG_SZ *"\?\([^"]*\)"\?$/\1/p')
    [ -n "$uninstaller" ] || continue
    uninstaller="$drive/$(sed 's|^C:\\||; s|\\|/|g' <<<"$uninstaller")"
    folder=$(dirname "$uninstaller")
    if [ -f "$uninstaller" ] && { [ "$1" = this ] || [ -z "$(copy_differences "$folder")" ]; }; then
      return 0
    fi
  done
  return 1
}

# Each stop: the copy it goes over, when, how.
stops=(
  "this 0.5 killed" "this 0.7 killed" "this 0.9 killed" "this 1.1 killed" "this 1.3 killed"
  "first-release 0.5 killed" "first-release 0.9 killed" "first-release 1.3 killed"
  "first-release 2.0 killed" "first-release old_uninstaller_runs killed"
  "first-release old_uninstaller_runs power-gone" "first-release old_uninstaller_runs+0.25 power-gone"
  "first-release old_uninstaller_runs+0.35 power-gone"
)
for stop in "${stops[@]}"; do
  read -r base when how <<<"$stop"
  wipe
  if [ "$base" = this ]; then
    run_silently "$installer"
    what="over this installer's copy in C:\\Program Files\\Veltano"
  else
    run_silently "$first_release"
    [ -f "$old_folder/veltano.exe" ] || fail "the first release installed in Program Files (x86)"
    what="over the first release's copy in C:\\Program Files (x86)\\Veltano"
  fi
  stopped_install "$when" "$how"
  settle
  case $when in
    old_uninstaller_runs) when="as the first release's uninstaller starts" ;;
    old_uninstaller_runs+*) when="${when#*+} s after the first release's uninstaller started" ;;
    *) when="$when s in" ;;
  esac
  echo "$what, $how $when: $(state)"
  way_back "$base" || fail "the user has a whole copy and its entry, whose uninstaller is there"
  run_silently "$installer"
  settle
  check_one "run again"
  complete_copy "$installed"
  { [ "$(value DisplayVersion)" = 1.1.2 ] && [ ! -e "$old_folder" ] &&
    [ ! -e "$start_menu/Veltano" ] && ! wine_reg query 'HKLM\Software\Veltano' >/dev/null 2>&1; } ||
    fail "run again, the installer leaves nothing of the copy it replaced"
  echo "ok: run again: $(state)"
done
echo "installer interruption test passed"
