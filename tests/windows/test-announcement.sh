#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# What a Windows screen reader is handed after "=": Veltano runs in the suite's Wine desktop with
# Wine's trace of UI Automation on its standard error, and a UI Automation client in another
# process (tests/windows/win_uia_probe.cpp) starts its accessibility, types 7 ÷ 2, presses Enter
# twice and reads the window's elements. Qt passes each announcement to
# UiaRaiseNotificationEvent, which Wine keeps as a stub that traces its arguments: the trace
# must show the words 「3 余り 1」 once for each Enter, as a notification that waits for what is
# being said (NotificationProcessing_All), and nothing else announced.
#   tests/windows/test-announcement.sh WINE_RUN VELTANO.EXE PROBE.EXE
set -euo pipefail
run=$1 exe=$2 probe=$3
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

WINEDEBUG=-all,fixme+uiautomation "$run" "$exe" 2>"$trace" &
veltano=$!
status=0
"$run" "$probe" | tr -d '\r' || status=$?
# The probe closes the window, and Veltano ends; one that stays is ended.
for _ in $(seq 100); do
  kill -0 "$veltano" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$veltano" 2>/dev/null; then
  kill "$veltano"
  fail "Veltano ended when its window was closed"
fi
[ "$status" -eq 0 ] || fail "the UI Automation client's checks held (it ended with $status)"

announced=$(grep 'UiaRaiseNotificationEvent' "$trace" || true)
echo "what Veltano handed Windows to say (Wine's trace):"
printf '%s\n' "${announced:-(nothing)}" | sed 's/^/  /'
# Wine writes the text as its debugstr_w does, 余 and り as \4f59 and \308a; the arguments are
# the provider, NotificationKind_Other (4), NotificationProcessing_All (2), the text and the
# activity.
expected=', 4, 2, L"3 \4f59\308a 1", L""): stub'
spoken=$(grep -cF -- "$expected" <<<"$announced" || true)
[ "$spoken" -eq 2 ] ||
  fail "two notifications with the words 3 余り 1, one for each Enter (found $spoken)"
[ "$(grep -c . <<<"$announced")" -eq 2 ] || fail "nothing else was announced"
echo "ok: each Enter handed Windows the words 3 余り 1, as a polite notification"
