#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Every file of the tree says its licence and copyright, in SPDX lines or in .reuse/dep5:
# `reuse lint` (Debian's reuse) over git's files, or, in a copy without its history (a Debian
# root's), over the tree without its build folders. Files that cannot hold a comment are
# named in .reuse/dep5, which the reuse of Debian 12 and of 13 both read.
#   scripts/lib/check-licences.sh         (from any folder; the format stage runs it)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

if ! command -v reuse >/dev/null; then
  echo "check-licences: reuse is not installed (Debian's reuse): the licences went unchecked"
  exit 1
fi
version=$(reuse --version 2>&1 | sed -n 's/^reuse[^0-9]*\([0-9][0-9.]*\).*/\1/p' | head -n 1)
tree=$root
if ! git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' EXIT
  (cd "$root" && tar --exclude='./build*' -cf - .) | tar -C "$tree" -xf -
fi
status=0
out=$(cd "$tree" && reuse lint 2>&1) || status=$?
case $status in
  0) ;;
  1) echo "$out"
     echo "check-licences: files without a licence or copyright (reuse ${version:-?} lint, above)"
     exit 1 ;;
  *) echo "$out"
     echo "check-licences: reuse ${version:-?} could not check the tree (exit $status)"
     exit 1 ;;
esac
# What reuse counted: a lint that saw no files checked nothing.
counted=$(sed -n 's/^\* Files with license information: \([0-9]*\) \/ \([0-9]*\)$/\1 \2/p' <<<"$out")
read -r licensed total <<<"${counted:-0 0}"
if [ "$total" -eq 0 ] || [ "$licensed" -ne "$total" ]; then
  echo "$out"
  echo "check-licences: reuse ${version:-?} counted ${licensed}/${total} files with a licence"
  exit 1
fi
echo "check-licences: $total files, each with its licence and copyright (reuse ${version:-?})"
