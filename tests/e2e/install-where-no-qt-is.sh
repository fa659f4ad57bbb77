#!/usr/bin/env bash
# The Debian package on a system that has none of what it needs: a minimal Debian 12 root
# (debootstrap --variant=minbase, no Qt, no fonts), where apt installs the package with what
# it depends on, and the program then starts (--version: every library it links is loaded).
# Needs root, for the chroot; ends with 77 (skipped) otherwise. The root is made once and kept
# in ~/.cache/veltano/fresh-root.tar; apt's downloads are the machine's own.
#   tests/e2e/install-where-no-qt-is.sh PACKAGE.deb
set -euo pipefail
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing into a fresh root needs root"
  exit 77
fi
cache="${VELTANO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltano}"
tarball="$cache/fresh-root.tar"
root=$(mktemp -d "${TMPDIR:-/tmp}/veltano-fresh-root.XXXXXX")
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT

if [ ! -f "$tarball" ]; then
  # The machine's own Debian mirror, from its apt sources.
  mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
    sed -n 's/^URIs: *\(http[^ ]*\/debian\)$/\1/p; s/^deb \(\[[^]]*\] \)\?\(http[^ ]*\/debian\) .*/\2/p' |
    head -n 1 || true)
  mkdir -p "$cache"
  debootstrap --variant=minbase bookworm "$root" "${mirror:-http://deb.debian.org/debian}" \
    >"$cache/fresh-root.log" 2>&1 || { tail -n 20 "$cache/fresh-root.log"; exit 1; }
  tar -C "$root" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf "$root" && mkdir "$root"
fi
tar -C "$root" -xf "$tarball"
# The machine's apt sources and downloads: the same versions, nothing fetched twice.
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
cp /etc/resolv.conf "$root/etc/resolv.conf"
for place in proc var/cache/apt/archives; do
  mkdir -p "$root/$place"
  mount --bind "/$place" "$root/$place"
  mounted=("$root/$place" "${mounted[@]}")
done
if chroot "$root" dpkg-query -W 'libqt6*' 2>/dev/null | grep -q .; then
  echo "FAILED: the fresh root already has Qt"
  exit 1
fi
cp "$deb" "$root/tmp/"
chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  --no-install-recommends /tmp/$(basename "$deb")" >"$root/install.log" 2>&1 ||
  { tail -n 20 "$root/install.log"; echo "FAILED: apt installs the package"; exit 1; }
echo "installed with $(chroot "$root" dpkg-query -W 'libqt6*' | wc -l) Qt packages it depends on"
version=$(chroot "$root" veltano --version 2>&1) || { echo "$version"; echo "FAILED: it starts"; exit 1; }
echo "it starts: $version"
[ "$version" = "Veltano 1.1.2" ]
