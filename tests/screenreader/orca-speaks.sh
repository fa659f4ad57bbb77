#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# What the real Orca speaks while a user works the program, captured to a file: Orca (43 on
# Debian 12, 48 on Debian 13) with speech-dispatcher, whose output module writes each utterance
# to a file instead of a sound card, on an Xvfb display with its own D-Bus session and
# accessibility bus.
#   tests/screenreader/orca-speaks.sh [build dir]     (needs orca, speech-dispatcher, xdotool)
# Prints what was spoken after each step and checks that "=" was followed by the result and
# that the error box was read with its text. With ORCA_SPEAKS_LOGS=DIR, speech-dispatcher's
# log, its output module's and Orca's debug output are kept in DIR.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
veltano="$build/app/veltano"
[ -x "$veltano" ] || { echo "orca-speaks: $veltano is missing; build first" >&2; exit 2; }
for tool in orca speech-dispatcher xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "orca-speaks: $tool is needed" >&2; exit 2; }
done
if [ "${ORCA_SPEAKS_INNER:-}" != 1 ]; then
  # A desktop with a window manager, and a D-Bus session of its own inside it. The session
  # bus's daemons chatter on stderr about what they start; that is left out.
  exec env ORCA_SPEAKS_INNER=1 "$root/scripts/lib/with-x-session.sh" --window-manager -- \
    dbus-run-session -- "$0" "$build" 2> >(grep -v -E '^(dbus-daemon|SpiRegistry)' >&2)
fi

home=$(mktemp -d)
logs=${ORCA_SPEAKS_LOGS:-}
# shellcheck disable=SC2317  # the EXIT trap calls it (shellcheck 0.9 misses that before an exit)
keep_logs() {
  [ -n "$logs" ] || return 0
  cp -r "$XDG_RUNTIME_DIR/speech-dispatcher/log/." "$logs/" 2>/dev/null || true
}
# What this script started goes before its folder does: Orca and the program first, as Orca
# on its way out starts a speech-dispatcher of its own where it finds none; then the rest.
# speech-dispatcher's module goes on writing what was queued for a while after Orca has gone.
orca_pid=
veltano_pid=
# shellcheck disable=SC2317  # called by stop_all, from the EXIT trap
stop() {  # pid...
  local waited=0
  [ $# -gt 0 ] || return 0
  kill "$@" 2>/dev/null || true
  while kill -0 "$@" 2>/dev/null && [ "$waited" -lt 50 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if [ -n "$logs" ] && [ -n "$orca_pid" ] && kill -0 "$orca_pid" 2>/dev/null; then
    # An Orca that does not end is stuck: with PYTHONFAULTHANDLER, SIGABRT writes where each
    # of its threads is to orca.out.
    kill -ABRT "$orca_pid" 2>/dev/null || true
    sleep 1
  fi
  kill -KILL "$@" 2>/dev/null || true
}
# shellcheck disable=SC2317  # the EXIT trap calls it
stop_all() {
  # shellcheck disable=SC2086  # unquoted: a process not started yet is no argument
  stop $orca_pid $veltano_pid
  # shellcheck disable=SC2046  # one argument for each job
  stop $(jobs -p)
}
trap 'stop_all; keep_logs; rm -rf "$home" || true' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_RUNTIME_DIR="$home/run" LANG=ja_JP.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher/modules" && chmod 700 "$XDG_RUNTIME_DIR"
spoken="$home/spoken.txt"
: >"$spoken"

# speech-dispatcher: one output module that appends what it is given to a file; libao with the
# null driver, as there is no sound card to stall on.
printf 'default_driver=null\n' >"$home/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AudioOutputMethod "libao"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "ja"
CONF
# The generic module puts the text into a bash command line in place of $DATA, escaping only
# single quotes, so between single quotes any text is written as it came. A command that fails
# (a double quote or backquote of the text leaving the line open) makes the module end itself,
# and nothing more is spoken. A charset other than "utf-8" makes the module recode the text
# into a copy of its own (UTF-8 to UTF8 leaves the words as they are): speech-dispatcher 0.12's
# module, when it does not recode, keeps a pointer to the text of a single key or character
# (Orca 48 sends typed digits so) that is freed before it is read, and writes whatever bytes
# are there by then. Orca 48 asks for the language of LC_ALL: C.UTF-8 gives "c".
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' '\\\$DATA' >> $spoken"
GenericLanguage "ja" "ja" "UTF8"
GenericLanguage "en" "en" "UTF8"
GenericLanguage "c" "c" "UTF8"
AddVoice "ja" "MALE1" "ja"
AddVoice "en" "MALE1" "en"
CONF
orca_options=(--replace)
orca_output=/dev/null
speechd_output=/dev/null
if [ -n "$logs" ]; then
  mkdir -p "$logs"
  printf 'LogLevel 5\nLogDir "%s"\n' "$logs" >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
  echo "Debug 1" >>"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf"
  orca_options+=(--debug-file="$logs/orca.debug")
  orca_output="$logs/orca.out"
  speechd_output="$logs/speech-dispatcher.out"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
sleep 1
# speech-dispatcher started here, not by Orca, so that it ends with the script.
speech-dispatcher --run-single --timeout 0 >"$speechd_output" 2>&1 &
for _ in $(seq 50); do
  [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
  sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] ||
  { echo "orca-speaks: speech-dispatcher did not start"; exit 1; }
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
# Asked before Orca starts: "orca --replace" ends every other orca, one asked its version too.
echo "spoken by Orca $(orca --version 2>/dev/null | grep -o -m 1 '[0-9][0-9.]*' | head -n 1)," \
  "$(speech-dispatcher --version 2>/dev/null | head -n 1)"
# Orca 48 on X11 watches keys by itself (XInput), so the program may act on a key before Orca
# has seen it: Enter opens the error box, Orca finds the box active when it comes to the key,
# reads it, and then stops its own speech for that key, cutting off the box's text (1 run in
# 13). Through AT-SPI's registry, as Orca 43 always takes keys, Qt hands a key to the program
# only once Orca has seen it.
ATSPI_USE_LEGACY_DEVICE=1 PYTHONFAULTHANDLER=${logs:+1} orca "${orca_options[@]}" >"$orca_output" 2>&1 &
orca_pid=$!

# Waits until what Orca has spoken since the last step holds a line for each pattern, in any
# order (an extended regular expression for one line, whose spaces at the end and letter case
# do not count: Orca 43 and Orca 48 name keys "backspace" and "BackSpace"; speech-dispatcher
# hands half-width katakana to its module in full width), then prints it; a step whose words
# never come fails the run. What the step heard is in $heard.
lines=0
failed=0
heard=
since_last_step() { tail -n +"$((lines + 1))" "$spoken" | sed 's/[[:space:]]*$//'; }
step() {  # title pattern... (waits ${seconds:-10} seconds)
  local title=$1 pattern missing waited=0
  shift
  while :; do
    missing=
    for pattern in "$@"; do
      since_last_step | grep -qaiE -- "$pattern" || { missing=$pattern; break; }
    done
    [ -n "$missing" ] || break
    sleep 0.2
    waited=$((waited + 1))
    if [ "$waited" -gt $((${seconds:-10} * 5)) ]; then
      echo "== $title: NOT SPOKEN: $missing"
      failed=1
      break
    fi
  done
  sleep 0.5
  echo "== $title"
  heard=$(since_last_step)
  # shellcheck disable=SC2001  # every line indented: no plain expansion does that
  sed 's/^/   /' <<<"$heard"
  lines=$(wc -l <"$spoken")
}

seconds=20 step "Orca starts" "Screen reader on"
"$veltano" 2>"$home/veltano.log" &
veltano_pid=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Veltano$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "orca-speaks: no window named Veltano came"; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
step "start" "割られる数"
# One key at a time, each once its words have come: Orca speaks the events in the order they
# came, and keys sent at once leave it to speak a focus that has gone. Each digit typed is
# echoed: Orca 43 sends it as text, Orca 48 as a key.
xdotool type 7
step "7" "^7$"
xdotool key Tab
step "Tab" "割る数"
xdotool type 2
step "2" "^2$"
xdotool key Return
step "Enter" "3 余り 1"
xdotool key Return
step "Enter again: the same result" "3 余り 1"
xdotool key ctrl+c
step "Ctrl+C: the result copied" "3 余り 1 をコピーしました"
xdotool key shift+Tab
step "Shift+Tab" "割られる数"
xdotool key BackSpace
step "BackSpace: an empty dividend" "^backspace$"
xdotool key Return
# Orca 43 calls the box's button a "push button", Orca 48 a "button".
step "Enter" "^alert エラー2" "割られる数を入力してください。" "^OK (push )?button"
# The box's text belongs between its title and its button, once: what Orca reads for the box
# itself, not what it would read of the main window's fields.
box=$(sed -n -E '/^alert エラー2/,/^OK (push )?button/p' <<<"$heard" | grep -v -i -x 'return' |
  paste -s -d ' ' -)
echo "the error box was read: $box"
if [ "$(grep -o '割られる数を入力してください。' <<<"$box" | wc -l)" -ne 1 ]; then
  echo "== the box's text was not read once between its title and its button"
  failed=1
fi
xdotool key Return
step "Enter at the box" "割られる数"
xdotool key alt+a
step "Alt+A" "Veltano のバージョン情報"
for field in "OK:このソフトを使用した結果" "system information:システム情報" "title:タイトル" \
  "version:バージョン read only" "description:説明" "creation date:作成日:" \
  "version-up date:最終バージョンアップ日:" "summary:今回のバージョンアップ概要"; do
  xdotool key Tab
  step "Tab to the ${field%%:*}" "${field#*:}"
done
xdotool key Escape
step "Escape" "割られる数"

results=$(grep -a -v 'コピーしました' "$spoken" | grep -a -c '3 余り 1' || true)
echo "the result was spoken $results times"
[ "$results" -eq 2 ] || failed=1
exit "$failed"
