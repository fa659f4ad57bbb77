#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Inside a fresh minimal Debian root, as root: builds a source package as Debian's builders do
# and checks what comes out, into OUT:
#   1. apt installs build-essential and the Build-Depends (of the .dsc);
#   2. a user who is not root unpacks it and runs dpkg-buildpackage -us -uc without network
#      (a network namespace of its own with no interface up, as sbuild's unshare backend);
#      dh_auto_test runs the suite under xvfb-run (DEB_BUILD_OPTIONS=nocheck leaves it out);
#   3. lintian --pedantic -I on the .changes (source and every binary), failing on any error or
#      warning but the one allowed (ALLOWED, a comma-separated list of tags);
#   4. tests/e2e/check_package.sh of the tree this script is in, on the program's package:
#      its files, desktop entry, metainfo, manual pages, dependencies and hardening;
#   5. autopkgtest on the built package with the null runner (apt installs its test needs).
#   scripts/lib/package-build.sh DSC OUT
# With BUILD_ONLY=1 it stops after step 2 (the release's build).
# OUT gets the .dsc's files, the .debs, .buildinfo, .changes, build.log, lintian.txt and
# autopkgtest.log.
set -euo pipefail
dsc=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
allowed=${ALLOWED:-bogus-mail-host,bogus-mail-host-in-debian-changelog}
jobs=${JOBS:-$(nproc)}
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
say() { echo "package-build: $*"; }
apt_install() { apt-get install -y -qq --no-install-recommends "$@" >>"$out/apt.log" 2>&1 ||
  { tail -n 20 "$out/apt.log"; say "apt could not install: $*"; exit 1; }; }

: >"$out/apt.log"
apt-get update -qq >>"$out/apt.log" 2>&1 || { tail -n 20 "$out/apt.log"; exit 1; }
apt_install build-essential dpkg-dev fakeroot
apt-get build-dep -y -qq --no-install-recommends "$dsc" >>"$out/apt.log" 2>&1 ||
  { tail -n 20 "$out/apt.log"; say "apt could not install the Build-Depends of $dsc"; exit 1; }
say "$(dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii') packages installed for the build"

id builder >/dev/null 2>&1 || useradd --create-home --shell /bin/sh builder
work=/home/builder/build
rm -rf "$work"
mkdir -p "$work"
# The .dsc and the tarballs it names, which stand beside it.
awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files { print $3 }' "$dsc" |
  while read -r file; do cp "$(dirname "$dsc")/$file" "$work/"; done
cp "$dsc" "$work/"
chown -R builder:builder "$work"
options="parallel=$jobs ${DEB_BUILD_OPTIONS:-}"
say "dpkg-buildpackage -us -uc as $(id -un builder) (uid $(id -u builder)), no network," \
  "DEB_BUILD_OPTIONS=\"$options\""
status=0
# shellcheck disable=SC2016  # expanded by the shell of the build user
unshare --net setpriv --reuid=builder --regid=builder --init-groups \
  env -i HOME=/home/builder PATH=/usr/bin:/bin LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="$options" \
  sh -c 'echo "network interfaces: $(awk "NR > 2 { printf \"%s \", \$1 }" /proc/net/dev)"
    cd "$1" && dpkg-source -x "$2" src >/dev/null && cd src && dpkg-buildpackage -us -uc' \
  sh "$work" "$(basename "$dsc")" \
  >"$out/build.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$out/build.log"
  say "dpkg-buildpackage failed ($status); the log: $out/build.log"
  exit 1
fi
# What the suite ran and what it left to others.
sed -n '/^network interfaces/p; /^Left to the project/,/^Left out of this build/p; /tests passed, /p' \
  "$out/build.log"
changes=$(ls "$work"/*.changes)
cp "$work"/*.changes "$work"/*.buildinfo "$work"/*.deb "$work"/*.dsc "$work"/*.tar.* "$out/"
if [ "${BUILD_ONLY:-0}" = 1 ]; then
  say "built on Debian $(cat /etc/debian_version)"
  exit 0
fi

apt_install lintian
# As the build user: lintian does not want root.
as_builder() { setpriv --reuid=builder --regid=builder --init-groups env -i HOME=/home/builder \
  PATH=/usr/bin:/bin LC_ALL=C.UTF-8 "$@"; }
lintian_status=0
as_builder lintian --pedantic -I --fail-on error,warning --suppress-tags "$allowed" "$changes" \
  >"$out/lintian.txt" 2>&1 || lintian_status=$?
# Everything lintian says, the allowed tags too, for the record.
as_builder lintian --pedantic -I "$changes" 2>&1 | sed 's/^/  /' || true
if [ "$lintian_status" -ne 0 ]; then
  cat "$out/lintian.txt"
  say "lintian failed ($lintian_status): an error or warning beyond $allowed, or lintian did not run"
  exit 1
fi

apt_install desktop-file-utils appstream devscripts man-db mandoc groff file
check_status=0
"$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e/check_package.sh" "$out"/veltano_*_amd64.deb \
  >"$out/check-package.log" 2>&1 || check_status=$?
sed -n '/^manual pages\|^lintian: no error\|^hardening-check: \|^package ok/p' "$out/check-package.log"
if [ "$check_status" -ne 0 ]; then
  cat "$out/check-package.log"
  say "the package check failed ($check_status)"
  exit 1
fi

apt_install autopkgtest
autopkgtest_status=0
autopkgtest "$out/$(basename "$changes")" -- null >"$out/autopkgtest.log" 2>&1 ||
  autopkgtest_status=$?
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$out/autopkgtest.log"
if [ "$autopkgtest_status" -ne 0 ]; then
  tail -n 40 "$out/autopkgtest.log"
  say "autopkgtest failed ($autopkgtest_status)"
  exit 1
fi
say "built and checked on Debian $(cat /etc/debian_version)"
