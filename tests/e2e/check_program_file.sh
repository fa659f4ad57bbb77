#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# The program of a build tree as a start reads it (the one scripts/dev.sh run starts): no
# debugging information of its own, which a start from a cold disk would read in for nothing,
# but a .gnu_debuglink to its symbols beside it, which a debugger follows; and no RUNPATH or
# RPATH, whose every entry (an empty one is the current folder) the dynamic loader tries for
# every library before the system's folders.
#   tests/e2e/check_program_file.sh READELF PROGRAM
set -uo pipefail
readelf=$1 program=$2
failed=0
ok() { echo "ok: $*"; }
failed() { echo "FAILED: $*"; failed=1; }
read_elf() {  # readelf options... file
  if ! LC_ALL=C "$readelf" "$@"; then
    echo "FAILED: $readelf $* could not read it" >&2
    exit 1
  fi
}
name=$(basename "$program")
sections=$(read_elf -W -S "$program") || exit 1
dynamic=$(read_elf -W -d "$program") || exit 1

debug=$(grep -oE '\.(z?debug_[a-z_.]+|stab[a-z]*)' <<<"$sections" | sort -u | tr '\n' ' ')
if [ -z "$debug" ]; then
  ok "$name carries no debugging information"
else
  failed "$name carries debugging information: $debug"
fi

link=$(read_elf -W -p .gnu_debuglink "$program" 2>/dev/null | sed -n 's/^ *\[ *0\] *//p')
if [ "$link" = "$name.debug" ]; then
  ok "$name names $link"
else
  failed "$name's .gnu_debuglink names '${link:-nothing}', not $name.debug"
fi
symbols="$(dirname "$program")/$name.debug"
# readelf reads the debug file's sections and symbols but ends with 1 there: the file keeps the
# program's headers without the interpreter's name that they point at.
symbol_sections=$(LC_ALL=C "$readelf" -W -S "$symbols" 2>/dev/null || true)
symbol_table=$(LC_ALL=C "$readelf" -W -s "$symbols" 2>/dev/null || true)
if grep -q '\.debug_info' <<<"$symbol_sections" &&
   grep -qE ' FUNC +GLOBAL +DEFAULT +[0-9]+ main$' <<<"$symbol_table"; then
  ok "$name.debug holds the debugging information and main's symbol"
else
  failed "$symbols is missing or holds no debugging information for main"
fi

paths=$(grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic")
if [ -z "$paths" ]; then
  ok "$name has no RUNPATH and no RPATH"
else
  failed "$name searches for its libraries in ${paths##*: }"
fi
exit "$failed"
