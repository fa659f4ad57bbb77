#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The Debian package on a system that has none of what it needs: a minimal root of the given
# Debian release (debootstrap --variant=minbase, no Qt, no fonts) with that release's own apt
# sources, where apt installs the package with what it depends on, and the program then starts
# (--version: every library it links is loaded). The minimal root is made once and kept by
# scripts/lib/debian-root.sh; apt's downloads for each release are kept beside it, so that a
# second run fetches nothing.
# Needs root, for the chroot: runs itself through `sudo -n` where the user may, and ends with 77
# (skipped) where neither can be.
#   tests/e2e/install-where-no-qt-is.sh RELEASE PACKAGE.deb
set -euo pipefail
release=$1
deb=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache="${VELTANO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltano}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    exec sudo -n env VELTANO_CACHE="$cache" "$0" "$release" "$deb"
  fi
  echo "skipped: installing into a fresh root needs root, or sudo without a password"
  exit 77
fi
minbase=$("$here/../../scripts/lib/debian-root.sh" "$release" --minbase)
root=$(mktemp -d "${TMPDIR:-/tmp}/veltano-fresh-$release.XXXXXX")
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

tar -C "$root" --numeric-owner -xf "$minbase"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Not the machine's own apt cache: an apt of the machine's, or the test of the other release,
# may hold its lock.
downloads="$cache/roots/$release-downloads"
mkdir -p "$downloads/partial" "$root/proc" "$root/var/cache/apt/archives"
exec 8>"$downloads.lock"
flock 8
mount --bind /proc "$root/proc"
mount --bind "$downloads" "$root/var/cache/apt/archives"
mounted=("$root/var/cache/apt/archives" "$root/proc")
# dpkg-query ends with 1 where no package matches, and says so; any other answer, or its 0,
# fails: a query that did not run has found no Qt either.
status=0
qt=$(chroot "$root" dpkg-query -W 'libqt6*' 2>&1) || status=$?
if [ "$status" -ne 1 ] || ! grep -q 'no packages found matching' <<<"$qt"; then
  echo "$qt"
  echo "FAILED: the fresh root has no Qt (dpkg-query ended with $status)"
  exit 1
fi
cp "$deb" "$root/tmp/"
chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
  sh -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends \
  /tmp/$(basename "$deb")" >"$root/install.log" 2>&1 ||
  { tail -n 20 "$root/install.log"; echo "FAILED: apt installs the package on $release"; exit 1; }
# shellcheck disable=SC2016  # ${Version} is dpkg-query's field, not the shell's
echo "installed on Debian $(cat "$root/etc/debian_version") ($release) with" \
  "$(chroot "$root" dpkg-query -W 'libqt6*' | wc -l) Qt packages it depends on (Qt" \
  "$(chroot "$root" dpkg-query -W -f='${Version}\n' 'libqt6core6*' | grep . | head -n 1))"
version=$(chroot "$root" /usr/bin/env -i veltano --version 2>&1) ||
  { echo "$version"; echo "FAILED: it starts"; exit 1; }
echo "it starts: $version"
[ "$version" = "Veltano 1.1.2" ] || { echo "FAILED: it says its version"; exit 1; }
