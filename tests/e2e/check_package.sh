#!/usr/bin/env bash
# Builds the Debian package of a build tree and checks it as Debian would: what it would put on
# a machine (the program, a valid desktop entry with keywords, the icon, valid AppStream
# metainfo, the manual pages in English and Japanese, the copyright file and the changelog),
# what it depends on, lintian's verdict and the program's hardening as hardening-check reads it.
#   tests/e2e/check_package.sh BUILD_DIR
set -euo pipefail
# What each tool says must not depend on the caller's locale: a UTF-8 one, as a desktop has (in
# the C locale man drops the pages' Japanese with a warning for each character).
export LC_ALL=C.UTF-8
build=$1
cd "$build"
rm -f veltano_*.deb
cpack -G DEB >/dev/null
deb=$(ls veltano_*.deb)
fail() { echo "FAILED: $*"; exit 1; }
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/veltano ./usr/share/applications/veltano.desktop \
            ./usr/share/icons/hicolor/32x32/apps/veltano.png \
            ./usr/share/metainfo/org.veltano.Veltano.metainfo.xml \
            ./usr/share/man/man1/veltano.1.gz ./usr/share/man/ja/man1/veltano.1.gz \
            ./usr/share/doc/veltano/copyright ./usr/share/doc/veltano/changelog.gz; do
  grep -q " $path\$" <<<"$contents" || fail "$deb holds $path"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
desktop="$work/usr/share/applications/veltano.desktop"
desktop-file-validate "$desktop"
grep -qx 'Name=Veltano' "$desktop" && grep -qx 'Categories=Utility;Calculator;' "$desktop" &&
  grep -q '^Keywords=.*calculator' "$desktop" && grep -q '^Keywords\[ja\]=.*電卓' "$desktop" ||
  fail "the desktop entry names, files and finds the program in English and Japanese"
file "$work/usr/share/icons/hicolor/32x32/apps/veltano.png" | grep -q '32 x 32'
# The project has no web site yet, and names none: appstream 1.0 (Debian 13) warns about that
# (url-homepage-missing), the one error or warning it may give; notes (I:) are shown.
status=0
metainfo_issues=$(appstreamcli validate --no-net --no-color \
  "$work/usr/share/metainfo/org.veltano.Veltano.metainfo.xml" 2>&1) || status=$?
sed 's/^/appstream: /' <<<"$metainfo_issues"
if grep -E '^[EW]: ' <<<"$metainfo_issues" | grep -qv 'url-homepage-missing' ||
   { [ "$status" -ne 0 ] && ! grep -q 'url-homepage-missing' <<<"$metainfo_issues"; }; then
  fail "appstream finds nothing in the metainfo but the missing homepage"
fi
grep -q '<summary xml:lang="ja">割り算をして' "$work/usr/share/metainfo/org.veltano.Veltano.metainfo.xml"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "it depends on Qt's libraries"
dpkg-deb -f "$deb" Depends | grep -q fonts-horai-umefont || fail "it depends on its face"
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "it recommends Qt's Wayland platform"

# The manual pages as man shows them, without a warning from groff or mandoc.
for page in man1 ja/man1; do
  gzip -dc "$work/usr/share/man/$page/veltano.1.gz" >"$work/page.1"
  warnings=$( (MANWIDTH=80 man -l "$work/page.1" >/dev/null) 2>&1; groff -k -ww -man -Tutf8 \
    "$work/page.1" 2>&1 >/dev/null; mandoc -T lint -W warning "$work/page.1" 2>&1)
  [ -z "$warnings" ] || { echo "$warnings"; fail "the manual page $page renders without warnings"; }
  MANWIDTH=80 man -l "$work/page.1" 2>/dev/null | grep -q 'EXIT STATUS\|終了ステータス' ||
    fail "the manual page $page gives the exit statuses"
done
echo "manual pages render without warnings: English and Japanese"

# lintian: nothing but the maintainer's address and the homepage, which the project does not
# have yet (lintian of Debian 13 reports appstream's warning above as a failed validation).
# (lintian's own exit code says only that it found an error; what it found decides.)
lintian --display-info --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian.txt" | sed 's/^/lintian: /'
allowed='bogus-mail-host|bogus-mail-host-in-debian-changelog'
if grep -q 'url-homepage-missing' <<<"$metainfo_issues"; then
  allowed="$allowed|appstream-metadata-validation-failed"
fi
if grep -vE "^[EW]: veltano: ($allowed) " "$work/lintian.txt" | grep -qE '^[EW]: '; then
  fail "lintian finds no error and no warning but the maintainer's address (and homepage)"
fi

# Debian's hardening, read back from the installed program. Control-flow protection is not
# among Debian 12's flags: its C library's start files carry no CET marks, so no program linked
# on it can have them. Debian 13's hardening-check also asks for branch protection, which it
# finds as AArch64's BTI and PAC marks: no amd64 program has them (Debian's own cmake and
# libQt6Widgets fail it too).
skip=(--nocfprotection)
options=$(hardening-check --help 2>&1 || true)
if grep -q -- --nobranchprotection <<<"$options"; then
  skip+=(--nobranchprotection)
fi
hardening-check "${skip[@]}" "$work/usr/bin/veltano" | sed 's/^/hardening-check: /'
# Every library the program loads is the system's: a RUNPATH would only add failed opens (Qt's
# standard set-up asks for $ORIGIN:$ORIGIN/../lib).
paths=$(LC_ALL=C readelf -W -d "$work/usr/bin/veltano" | grep -E '\((RUNPATH|RPATH)\)' || true)
[ -z "$paths" ] || fail "the installed program searches for its libraries in ${paths##*: }"
echo "package ok: $deb"
