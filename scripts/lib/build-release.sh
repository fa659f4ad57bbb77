#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Builds what a release ships from a clean source tree, the same way every time, into OUT:
#   scripts/lib/build-release.sh linux SOURCE_TREE OUT     the Debian source package, and the
#                                                          packages dpkg-buildpackage makes of it
#                                                          in a fresh Debian 12 root (so that they
#                                                          install on 12 and 13), with their
#                                                          .buildinfo and .changes (needs root)
#   scripts/lib/build-release.sh windows SOURCE_TREE OUT   veltano.exe, the Windows installer and
#                                                          the portable zip (where Qt for Windows
#                                                          is built: Debian 13)
# Whatever the caller's clock, umask, folder or time zone, two builds of one commit give the
# same bytes: the time is the commit's (SOURCE_DATE_EPOCH, which CPack and the compilers take;
# read from git unless the caller gives it), files are made with umask 022, the source folder
# is mapped away in what the compilers write. Qt for Windows comes from
# scripts/build-qt-mingw.sh's cache.
set -euo pipefail
part=$1
src=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
cd "$src"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
log="$out/build-$part.log"
: >"$log"
step() { "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }; }

case $part in
  linux)
    # The package as the package stage builds it, without its suite, which that stage runs.
    dsc=$("$src/scripts/lib/source-package.sh" "$src" "$out/source" 2>>"$log") ||
      { tail -n 40 "$log" >&2; exit 1; }
    step "$src/scripts/lib/debian-root.sh" bookworm --fresh --tree "$src" --bind "$out:/out" \
      --env BUILD_ONLY=1 --env DEB_BUILD_OPTIONS=nocheck -- \
      scripts/lib/package-build.sh "/out/source/$(basename "$dsc")" /out/package
    cp "$out"/package/*.deb "$out"/package/*.buildinfo "$out"/package/*.changes \
      "$out"/package/*.dsc "$out"/package/*.tar.* "$out/"
    rm -rf "$out/source" "$out/package"
    ;;
  windows)
    step "$src/scripts/build-qt-mingw.sh"
    step cmake --preset windows --log-level=WARNING -DBUILD_TESTING=OFF -DVELTANO_MAP_SOURCE_DIR=ON
    step cmake --build --preset windows --target veltano portable_zip
    (cd build-windows && step cpack -G NSIS)
    cp build-windows/veltano.exe build-windows/veltano-*-win64.exe build-windows/veltano-*-win64.zip \
      "$out/"
    ;;
  *)
    echo "usage: $0 linux|windows SOURCE_TREE OUT" >&2
    exit 2
    ;;
esac
