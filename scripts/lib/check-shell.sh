#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Every shell script of the tree through Debian's shellcheck, as `shellcheck -x` with the
# settings of .shellcheckrc: the *.sh and *.sh.in files and every other file whose first line
# starts sh or bash (.ci/run). Prints each finding and fails on any, on a `shellcheck disable=`
# that gives no reason (`# shellcheck disable=SCnnnn  # why`), and on a shellcheck that cannot
# run or reports nothing for a script with a fault in it: a check that did not run found nothing.
#   scripts/lib/check-shell.sh            (from any folder; the format stage runs it)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"

# git's list, with the files git would add (so a new script is checked before its commit); in
# a copy without its history (a Debian root's), every file outside the build folders.
tree_files() {
  if git rev-parse --git-dir >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . \( -path './build*' -o -path ./.git \) -prune -o -type f -print0 | sed -z 's|^\./||' |
      sort -z
  fi
}

shebang='^#![[:space:]]*[^[:space:]]*/(env[[:space:]]+)?(ba|da)?sh([[:space:]]|$)'
scripts=()
while IFS= read -r -d '' file; do
  # Not one deleted but still in git's index; not a link, whose file is checked as itself.
  if [ ! -f "$file" ] || [ -L "$file" ]; then
    continue
  fi
  first=""
  case $file in
    *.sh | *.sh.in) ;;
    *) IFS= read -r first <"$file" || true ;;
  esac
  if [[ "$file" == *.sh || "$file" == *.sh.in || "$first" =~ $shebang ]]; then
    scripts+=("$file")
  fi
done < <(tree_files)
if [ ${#scripts[@]} -eq 0 ]; then
  echo "check-shell: no shell script found in $root: the list of files is wrong"
  exit 1
fi

if ! command -v shellcheck >/dev/null; then
  echo "check-shell: shellcheck is not installed (Debian's shellcheck): ${#scripts[@]} shell" \
    "scripts went unchecked"
  exit 1
fi
version=$(shellcheck --version 2>&1 | sed -n 's/^version: *//p') || true
if [ -z "$version" ]; then
  echo "check-shell: shellcheck does not run: $(shellcheck --version 2>&1 | head -n 3)"
  exit 1
fi
# The shellcheck found, with these settings, reports a plain fault.
status=0
# shellcheck disable=SC2016  # the $1 is the canary's, for shellcheck to find
canary=$(printf '#!/bin/sh\necho $1\n' | shellcheck -f gcc - 2>&1) || status=$?
if [ "$status" -ne 1 ] || ! grep -q 'SC2086' <<<"$canary"; then
  echo "check-shell: shellcheck $version reports nothing of an unquoted \$1 (exit $status):" \
    "it checks nothing. It said: ${canary:-nothing}"
  exit 1
fi

findings=$(mktemp)
errors=$(mktemp)
trap 'rm -f "$findings" "$errors"' EXIT
problems=()
status=0
shellcheck -x -f gcc -- "${scripts[@]}" >"$findings" 2>"$errors" || status=$?
cat "$findings" "$errors"
case $status in
  0) [ ! -s "$findings" ] || problems+=("shellcheck passed them but printed the lines above") ;;
  1) problems+=("$(grep -c '\[SC[0-9]*\]$' "$findings") findings in $(cut -d: -f1 "$findings" |
       sort -u | wc -l) of ${#scripts[@]} scripts") ;;
  *) problems+=("shellcheck could not check the ${#scripts[@]} scripts (exit $status)") ;;
esac

# An exception says why, on its own line: `# shellcheck disable=SCnnnn  # the reason`; in
# .shellcheckrc, a comment line right above the disable= line.
unreasoned=$(awk '/^[[:space:]]*#[[:space:]]*shellcheck[[:space:]].*disable=/ &&
    !/disable=[^#]*#[[:space:]]*[^[:space:]]/ { print FILENAME ":" FNR ": " $0 }' "${scripts[@]}")
if [ -f .shellcheckrc ]; then
  unreasoned+=$'\n'$(awk '/^[[:space:]]*disable=/ && previous !~ /^[[:space:]]*#/ {
      print FILENAME ":" FNR ": " $0 }
    { previous = $0 }' .shellcheckrc)
fi
unreasoned=$(sed '/^$/d' <<<"$unreasoned")
if [ -n "$unreasoned" ]; then
  echo "check-shell: exceptions that give no reason ('# shellcheck disable=SCnnnn  # why'):"
  echo "$unreasoned"
  problems+=("exceptions with no reason: $(wc -l <<<"$unreasoned")")
fi
if [ ${#problems[@]} -gt 0 ]; then
  # The last line, which the stage's summary shows.
  echo "check-shell: $(printf '%s, ' "${problems[@]}" | sed 's/, $//') (shellcheck $version)"
  exit 1
fi
echo "check-shell: ${#scripts[@]} shell scripts as shellcheck $version reads them, each" \
  "exception with its reason"
