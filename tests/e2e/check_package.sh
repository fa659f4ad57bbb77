#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Checks the Debian package as Debian would: what it would put on a machine (the program, a
# valid desktop entry with keywords, the icon, valid AppStream metainfo, the manual pages in
# English and Japanese, the copyright file and the changelogs), what it depends on, lintian's
# verdict and the program's hardening as hardening-check reads it. The package stage runs it
# on the package dpkg-buildpackage made, in the root it was built in.
#   tests/e2e/check_package.sh PACKAGE.deb
set -euo pipefail
# What each tool says must not depend on the caller's locale: a UTF-8 one, as a desktop has (in
# the C locale man drops the pages' Japanese with a warning for each character).
export LC_ALL=C.UTF-8
deb=$1
fail() { echo "FAILED: $*"; exit 1; }
# A tool that did not run (not installed, or stopped by an error of its own) has found nothing:
# each one's exit status is read, and any but 0 fails the check, naming the tool, after what it
# said (FILE).
tool_ran() {  # name status [file]
  if [ "$2" -ne 0 ]; then
    [ -z "${3:-}" ] || sed "s|^|$1: |" "$3"
    fail "$1 ended with exit status $2"
  fi
}
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/veltano ./usr/share/applications/veltano.desktop \
            ./usr/share/icons/hicolor/32x32/apps/veltano.png \
            ./usr/share/metainfo/org.veltano.Veltano.metainfo.xml \
            ./usr/share/man/man1/veltano.1.gz ./usr/share/man/ja/man1/veltano.1.gz \
            ./usr/share/doc/veltano/copyright ./usr/share/doc/veltano/changelog.gz \
            ./usr/share/doc/veltano/changelog.Debian.gz; do
  grep -q " $path\$" <<<"$contents" || fail "$deb holds $path"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
desktop="$work/usr/share/applications/veltano.desktop"
status=0
desktop-file-validate "$desktop" || status=$?
tool_ran desktop-file-validate "$status"
if ! { grep -qx 'Name=Veltano' "$desktop" &&
        grep -qx 'Categories=Utility;Calculator;' "$desktop" &&
        grep -q '^Keywords=.*calculator' "$desktop" &&
        grep -q '^Keywords\[ja\]=.*電卓' "$desktop"; }; then
  fail "the desktop entry names, files and finds the program in English and Japanese"
fi
[[ $(file -b "$work/usr/share/icons/hicolor/32x32/apps/veltano.png") == *'32 x 32'* ]] ||
  fail "file reads the icon as 32 x 32"
# The project has no web site yet, and names none: appstream 1.0 (Debian 13) warns about that
# (url-homepage-missing), the one error or warning it may give; notes (I:) are shown. It ends
# with 0 where it validated the file and found no error or warning; otherwise only that
# warning, and its verdict, may stand behind its status.
metainfo="$work/usr/share/metainfo/org.veltano.Veltano.metainfo.xml"
status=0
appstreamcli validate --no-net --no-color "$metainfo" >"$work/appstream.txt" 2>&1 || status=$?
sed 's/^/appstream: /' "$work/appstream.txt"
if awk '/^[EW]: / && !/url-homepage-missing/ { found = 1 } END { exit !found }' \
     "$work/appstream.txt"; then
  fail "appstream finds nothing in the metainfo but the missing homepage"
fi
homepage_missing=no
if grep -q 'url-homepage-missing' "$work/appstream.txt"; then
  homepage_missing=yes
fi
if [ "$status" -eq 0 ]; then
  grep -q 'Validation was successful' "$work/appstream.txt" ||
    fail "appstreamcli ended with 0 but did not say that it validated the metainfo"
elif [ "$homepage_missing" = no ] || ! grep -q 'Validation failed' "$work/appstream.txt"; then
  tool_ran appstreamcli "$status"
fi
grep -q '<summary xml:lang="ja">割り算をして' "$metainfo" ||
  fail "the metainfo summarises the program in Japanese"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "it depends on Qt's libraries"
dpkg-deb -f "$deb" Depends | grep -q fonts-horai-umefont || fail "it depends on its face"
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "it recommends Qt's Wayland platform"

# The manual pages as man shows them, without a warning from man, groff or mandoc.
for page in man1 ja/man1; do
  gzip -dc "$work/usr/share/man/$page/veltano.1.gz" >"$work/page.1"
  warnings="$work/warnings.txt"
  status=0
  MANWIDTH=80 man -l "$work/page.1" >"$work/shown.txt" 2>"$warnings" || status=$?
  tool_ran man "$status" "$warnings"
  status=0
  groff -k -ww -man -Tutf8 "$work/page.1" 2>>"$warnings" >/dev/null || status=$?
  tool_ran groff "$status" "$warnings"
  status=0
  mandoc -T lint -W warning "$work/page.1" >>"$warnings" 2>&1 || status=$?
  # mandoc ends with 2 where it warns, and says what.
  if [ "$status" -ne 2 ] || [ ! -s "$warnings" ]; then
    tool_ran mandoc "$status" "$warnings"
  fi
  [ ! -s "$warnings" ] ||
    { cat "$warnings"; fail "the manual page $page renders without warnings"; }
  grep -q 'EXIT STATUS\|終了ステータス' "$work/shown.txt" ||
    fail "the manual page $page gives the exit statuses"
done
echo "manual pages render without warnings: English and Japanese"

# lintian: nothing but the maintainer's address, which the project does not have yet. The
# package overrides lintian's failed appstream validation, which on Debian 13 stands for the
# missing homepage alone (checked above). lintian ends with 2 where it finds any other error
# or warning (Debian 12's 2.116 and 13's have --fail-on and --suppress-tags); it ends with 2
# as well where it cannot read the package, and with another status where it stops, so its
# findings tell them apart.
allowed=bogus-mail-host,bogus-mail-host-in-debian-changelog
status=0
lintian --fail-on error,warning --suppress-tags "$allowed" --display-info \
  --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || status=$?
sed '/running with root privileges/d; s/^/lintian: /' "$work/lintian.txt"
if [ "$status" -ne 0 ]; then
  if grep -qE '^[EW]: ' "$work/lintian.txt"; then
    fail "lintian finds no error and no warning but the maintainer's address"
  fi
  tool_ran lintian "$status"
fi
echo "lintian: no error and no warning but those allowed ($allowed)"

# Debian's hardening, read back from the installed program. Control-flow protection is not
# among Debian 12's flags: its C library's start files carry no CET marks, so no program linked
# on it can have them. Debian 13's hardening-check also asks for branch protection, which it
# finds as AArch64's BTI and PAC marks: no amd64 program has them (Debian's own cmake and
# libQt6Widgets fail it too).
# It answers --help with its usage and the status 1.
skip=(--nocfprotection)
status=0
options=$(hardening-check --help 2>&1) || status=$?
grep -q -- --nocfprotection <<<"$options" ||
  fail "hardening-check did not answer --help with its options (exit status $status)"
if grep -q -- --nobranchprotection <<<"$options"; then
  skip+=(--nobranchprotection)
fi
status=0
hardening-check "${skip[@]}" "$work/usr/bin/veltano" >"$work/hardening.txt" 2>&1 || status=$?
sed 's/^/hardening-check: /' "$work/hardening.txt"
[ "$status" -eq 0 ] ||
  fail "hardening-check ended with exit status $status: a protection missing (1), or it did not run"
# Every library the program loads is the system's: a RUNPATH would only add failed opens (Qt's
# standard set-up asks for $ORIGIN:$ORIGIN/../lib).
paths=$(LC_ALL=C readelf -W -d "$work/usr/bin/veltano" | grep -E '\((RUNPATH|RPATH)\)' || true)
[ -z "$paths" ] || fail "the installed program searches for its libraries in ${paths##*: }"
echo "package ok: $deb"
