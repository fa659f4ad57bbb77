#!/usr/bin/env bash
# Builds what a release ships from a clean source tree, the same way every time: the Debian
# package, the program's debugging symbols, veltano.exe, the Windows installer and the
# portable zip, into OUT.
# Whatever the caller's clock, umask, folder or time zone, two builds of one commit give the
# same bytes: the time is the commit's (SOURCE_DATE_EPOCH, which CPack and the compilers take),
# files are made with umask 022, the source folder is mapped away in what the compilers write.
# Qt for Windows comes from scripts/build-qt-mingw.sh's cache.
#   scripts/lib/build-release.sh SOURCE_TREE OUT
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
cd "$src"
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
log="$out/build.log"
: >"$log"
step() { "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }; }

step cmake --preset program --log-level=WARNING
step cmake --build --preset program
(cd build && step cpack -G DEB)
cp build/veltano_*_amd64.deb "$out/"
cp build/app/veltano.debug "$out/"

step "$src/scripts/build-qt-mingw.sh"
step cmake --preset windows --log-level=WARNING -DVELTANO_BUILD_TESTS=OFF
step cmake --build --preset windows --target veltano portable_zip
(cd build-windows && step cpack -G NSIS)
cp build-windows/veltano.exe build-windows/veltano-*-win64.exe build-windows/veltano-*-win64.zip \
  "$out/"
