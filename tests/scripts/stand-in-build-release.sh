#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Stand-in for scripts/lib/build-release.sh in the runner's tests: what a release ships, as small
# files. STANDIN_BUILDS says how the two builds (OUT is .../first or .../second) end: agree,
# differ (the second's package has other bytes) or fail (the second's Windows half).
set -euo pipefail
part=$1
out=$3
mkdir -p "$out"
build=$(basename "$out")
case $part in
  linux)
    stamp=same
    [ "$STANDIN_BUILDS $build" != "differ second" ] || stamp=other
    echo "package, $stamp bytes" >"$out/veltano_1.1.0-1_amd64.deb"
    echo "symbols" >"$out/veltano-dbgsym_1.1.0-1_amd64.deb"
    echo "source" >"$out/veltano_1.1.0-1.dsc"
    echo "upstream" >"$out/veltano_1.1.0.orig.tar.gz"
    echo "packaging" >"$out/veltano_1.1.0-1.debian.tar.xz"
    # The record of the build's environment and date: other bytes in each build.
    echo "built as $build" >"$out/veltano_1.1.0-1_amd64.buildinfo"
    echo "built as $build" >"$out/veltano_1.1.0-1_amd64.changes"
    ;;
  windows)
    if [ "$STANDIN_BUILDS $build" = "fail second" ]; then
      echo "the stand-in Windows build failed"
      exit 1
    fi
    echo "program" >"$out/veltano.exe"
    echo "installer" >"$out/veltano-1.1.0-win64.exe"
    echo "portable" >"$out/veltano-1.1.0-win64.zip"
    ;;
esac
