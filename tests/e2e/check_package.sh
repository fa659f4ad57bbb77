#!/usr/bin/env bash
# Builds the Debian package of a build tree and checks what it would put on a machine:
# the program, a valid desktop entry, the icon in the hicolor theme and valid AppStream
# metainfo with the Japanese summary; and what it depends on.
set -euo pipefail
build=$1
cd "$build"
cpack -G DEB >/dev/null
deb=$(ls -t veltano_*.deb | head -1)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/veltano ./usr/share/applications/veltano.desktop \
            ./usr/share/icons/hicolor/32x32/apps/veltano.png \
            ./usr/share/metainfo/org.veltano.Veltano.metainfo.xml; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from $deb: $path"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
desktop-file-validate "$work/usr/share/applications/veltano.desktop"
grep -qx 'Name=Veltano' "$work/usr/share/applications/veltano.desktop"
grep -qx 'Categories=Utility;Calculator;' "$work/usr/share/applications/veltano.desktop"
file "$work/usr/share/icons/hicolor/32x32/apps/veltano.png" | grep -q '32 x 32'
appstreamcli validate --no-net "$work/usr/share/metainfo/org.veltano.Veltano.metainfo.xml"
grep -q '<summary xml:lang="ja">割り算をして' "$work/usr/share/metainfo/org.veltano.Veltano.metainfo.xml"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6
dpkg-deb -f "$deb" Depends | grep -q fonts-horai-umefont
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland
echo "package ok: $deb"
