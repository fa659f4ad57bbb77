#!/usr/bin/env bash
# Builds the Debian package of a build tree and checks what it would put on a machine:
# the program, a valid desktop entry and the icon in the hicolor theme.
set -euo pipefail
build=$1
cd "$build"
cpack -G DEB >/dev/null
deb=$(ls -t veltano_*.deb | head -1)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/veltano ./usr/share/applications/veltano.desktop \
            ./usr/share/icons/hicolor/32x32/apps/veltano.png; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from $deb: $path"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
desktop-file-validate "$work/usr/share/applications/veltano.desktop"
grep -qx 'Name=Veltano' "$work/usr/share/applications/veltano.desktop"
grep -qx 'Categories=Utility;Calculator;' "$work/usr/share/applications/veltano.desktop"
file "$work/usr/share/icons/hicolor/32x32/apps/veltano.png" | grep -q '32 x 32'
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
echo "package ok: $deb"
