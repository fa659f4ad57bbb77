#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The Debian source package of a work tree, as a distribution takes it: the upstream tarball
# (the tree's files without debian/, as git has them: tracked and untracked-but-not-ignored,
# uncommitted work included) and debian/ made into a .dsc by dpkg-source.
#   scripts/lib/source-package.sh TREE OUT
# The same tree gives the same bytes: every time in the tarballs is the last commit's
# (SOURCE_DATE_EPOCH where the caller sets it), owners and order are fixed, gzip writes no
# name or time. The maintainer is DEBFULLNAME <DEBEMAIL> where DEBEMAIL is set, as dch takes
# them, else the one debian/control names.
set -euo pipefail
tree=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
upstream=${version%-*}
name=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Source)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$tree" log -1 --format=%ct 2>/dev/null ||
    dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp)
fi
export SOURCE_DATE_EPOCH LC_ALL=C.UTF-8 TZ=UTC
umask 022

work=$(mktemp -d "${TMPDIR:-/tmp}/veltano-source.XXXXXX")
trap 'rm -rf "$work"' EXIT
top="$work/$name-$upstream"
mkdir -p "$top"
(cd "$tree" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    [ -e "$file" ] && [ "${file#debian/}" = "$file" ] && printf '%s\0' "$file"
  done | tar --null -T - -cf -) | tar -C "$top" -xf -
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
  --mode=go-w -cf - "$name-$upstream" | gzip -9n >"$work/${name}_$upstream.orig.tar.gz"
cp -r "$tree/debian" "$top/debian"

# dch's rule: DEBEMAIL may hold "Name <address>" itself.
email=${DEBEMAIL:-}
full=${DEBFULLNAME:-}
if [[ "$email" =~ ^(.*[^ ])\ *\<(.*)\>$ ]]; then
  full=${full:-${BASH_REMATCH[1]}}
  email=${BASH_REMATCH[2]}
fi
if [ -n "$email" ]; then
  full=${full:-$(sed -n 's/^Maintainer: *\(.*[^ ]\) *<.*/\1/p' "$top/debian/control")}
  sed -i "s|^Maintainer: .*|Maintainer: $full <$email>|" "$top/debian/control"
  # The newest entry's trailer: " -- Name <address>  date".
  sed -i "0,/^ -- .* <[^>]*>  /s|^ -- .* <[^>]*>  | -- $full <$email>  |" "$top/debian/changelog"
fi

(cd "$work" && dpkg-source --build "$name-$upstream" >"$work/dpkg-source.log" 2>&1) ||
  { cat "$work/dpkg-source.log" >&2; exit 1; }
cp "$work/${name}_$upstream.orig.tar.gz" "$work/${name}_$version".debian.tar.* \
  "$work/${name}_$version.dsc" "$out/"
echo "$out/${name}_$version.dsc"
