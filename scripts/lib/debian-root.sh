#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Runs a command inside a Debian root of another release, as root: the stages of the test
# command that a user or packager of that release meets, on the same sources.
#
#   scripts/lib/debian-root.sh RELEASE [--tree DIR] [--at PATH] [--scratch] [--fresh]
#                              [--env NAME=VALUE]... [--bind HOSTDIR:PATH]... -- COMMAND...
#   scripts/lib/debian-root.sh RELEASE --minbase     prints the path of the release's pristine
#                                                    minbase tarball, making it when needed
#
# The root is kept in the cache (roots/RELEASE-VERSION/), so packages, builds and the root's own
# cache (Qt for Windows, Wine prefixes) stay from one run to the next; it is made afresh when the
# mirror's point release (the Version of its Release file, 13.8) moves on. What debootstrap gave
# is also kept as a tarball (roots/RELEASE-VERSION-minbase.tar), from which the package test
# makes a root with nothing installed.
#
# The work tree (DIR, by default the one this script is in: its tracked files and the untracked
# ones git does not ignore, so uncommitted work is tested too; not the history) is copied to PATH
# inside the root (/src/veltano), where COMMAND starts; build folders there (build*) stay between
# runs. COMMAND
# gets a clean environment: HOME=/root, a standard PATH, no locale, and only what --env passes
# along (CI, JOBS and SOURCE_DATE_EPOCH always, when set); the umask is the caller's. With
# --scratch the copy goes when the command ends. --bind shows a folder of the machine's at PATH
# inside, for what the command makes. One run at a time uses a root. With --fresh the command
# runs in a root of its own made from the minbase tarball, with nothing installed and nothing
# kept: it goes when the command ends (apt's downloads stay in roots/RELEASE-downloads/).
# Needs root (chroot and mounts), debootstrap and wget.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache="${VELTANO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltano}"
say() { echo "debian-root: $*" >&2; }

[ $# -ge 1 ] || { say "usage: $0 RELEASE [--tree DIR] [--at PATH] [--env N=V]... -- COMMAND..."; exit 2; }
release=$1
shift
tree=$here
at=/src/veltano
minbase_only=0
scratch=0
fresh=0
binds=()
passed=()
for name in CI JOBS SOURCE_DATE_EPOCH; do
  [ -n "${!name:-}" ] && passed+=("$name=${!name}")
done
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  case $1 in
    --tree) tree=$(cd "$2" && pwd); shift ;;
    --at) at=$2; shift ;;
    --env) passed+=("$2"); shift ;;
    --bind) binds+=("$2"); shift ;;
    --scratch) scratch=1 ;;
    --fresh) fresh=1 ;;
    --minbase) minbase_only=1 ;;
    *) say "unknown option $1"; exit 2 ;;
  esac
  shift
done
[ "${1:-}" = -- ] && shift
if [ "$minbase_only" = 0 ] && [ $# -eq 0 ]; then
  say "no command to run"
  exit 2
fi
[ "$(id -u)" -eq 0 ] || { say "a root of another release needs root (chroot, mount)"; exit 1; }
for tool in debootstrap wget; do
  command -v "$tool" >/dev/null || { say "$tool is needed (Debian's $tool)"; exit 1; }
done

# The machine's own Debian mirror and security archive, from its apt sources.
sources=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true)
mirror=$(sed -n 's/^URIs: *\(http[^ ]*\/debian\)\/\?$/\1/p
                 s/^deb \(\[[^]]*\] \)\?\(http[^ ]*\/debian\)\/\? .*/\2/p' <<<"$sources" | head -n 1)
security=$(sed -n 's/^URIs: *\(http[^ ]*\/debian-security\)\/\?$/\1/p
                   s/^deb \(\[[^]]*\] \)\?\(http[^ ]*\/debian-security\)\/\? .*/\2/p' <<<"$sources" |
  head -n 1)
mirror=${mirror:-http://deb.debian.org/debian}
security=${security:-http://deb.debian.org/debian-security}

version=$(wget -qO- "$mirror/dists/$release/Release" | sed -n 's/^Version: *//p' | head -n 1) ||
  true
[ -n "$version" ] || { say "the mirror $mirror has no release $release"; exit 1; }
mkdir -p "$cache/roots"
name="$release-$version"
minbase="$cache/roots/$name-minbase.tar"
rootdir="$cache/roots/$name"

# The tarball has a lock of its own, so that a fresh root or the package test's root is not
# kept waiting by a long run in the kept root.
exec 9>"$cache/roots/$release-minbase.lock"
flock 9
if [ ! -f "$minbase" ]; then
  say "making a minimal Debian $version ($release) with debootstrap from $mirror"
  work=$(mktemp -d "$cache/roots/debootstrap.XXXXXX")
  chmod 755 "$work"  # the root's /, which apt's download user must be able to enter
  if ! debootstrap --variant=minbase "$release" "$work" "$mirror" >"$work.log" 2>&1; then
    tail -n 20 "$work.log" >&2
    rm -rf --one-file-system "$work"
    exit 1
  fi
  # The release's updates and security fixes, as an installed system has them.
  cat >"$work/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  rm -f "$work/etc/apt/sources.list"
  tar -C "$work" --numeric-owner -cf "$minbase.part" . && mv "$minbase.part" "$minbase"
  rm -rf --one-file-system "$work" "$work.log"
  # Roots of earlier point releases are of no use any more.
  find "$cache/roots" -maxdepth 1 -name "$release-[0-9]*" ! -name "$name" ! -name "$name-*" \
    -exec rm -rf --one-file-system {} +
fi
exec 9>&-
if [ "$minbase_only" = 1 ]; then
  echo "$minbase"
  exit 0
fi

# Mounts that a run of an older version of this script left behind when it was killed.
unmount_all() {
  local mount
  awk -v dir="$rootdir/" 'index($2, dir) == 1 { print $2 }' /proc/mounts | sort -r |
    while read -r mount; do umount -l "$mount" 2>/dev/null || true; done
}
if [ "$fresh" = 1 ]; then
  # A root of this run's alone: the kept root's lock is not needed for it. apt's downloads are
  # shared with the other fresh roots of the release, one at a time.
  rootdir=$(mktemp -d "$cache/roots/$name-fresh.XXXXXX")
  chmod 755 "$rootdir"
  tar -C "$rootdir" --numeric-owner -xf "$minbase"
  touch "$rootdir/.complete"
  downloads="$cache/roots/$release-downloads"
  mkdir -p "$downloads/partial"
  exec 8>"$downloads.lock"
  flock 8
  binds+=("$downloads:/var/cache/apt/archives")
else
  exec 9>"$cache/roots/$release.lock"
  flock 9
fi
unmount_all
if [ ! -f "$rootdir/.complete" ]; then
  rm -rf --one-file-system "$rootdir"
  mkdir -p "$rootdir"
  tar -C "$rootdir" --numeric-owner -xf "$minbase"
  touch "$rootdir/.complete"
fi
cp /etc/resolv.conf "$rootdir/etc/resolv.conf"

# The tree as it is now, build folders kept from the last run.
inside="$rootdir/${at#/}"
mkdir -p "$inside"
find "$inside" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf --one-file-system {} +
if git -C "$tree" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$tree" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf -) | tar -C "$inside" -xf -
else
  (cd "$tree" && tar --exclude='./build*' -cf - .) | tar -C "$inside" -xf -
fi

# In a mount namespace of its own: what is mounted for the command goes when it ends, however
# it ends, and the machine never sees it.
# shellcheck disable=SC2317  # run through its `declare -f` in the bash that unshare starts
mount_and_run() {  # root at bind-count binds... env... -- command...
  local rootdir=$1 at=$2 count=$3 bind
  shift 3
  mount -t proc proc "$rootdir/proc"
  mount --rbind /sys "$rootdir/sys"
  mount --bind /dev "$rootdir/dev"
  mount --bind /dev/pts "$rootdir/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$rootdir/dev/shm"
  mount -t tmpfs -o mode=755 run "$rootdir/run"
  while [ "$count" -gt 0 ]; do
    bind=$1
    shift
    count=$((count - 1))
    mkdir -p "$rootdir/${bind#*:}"
    mount --bind "${bind%%:*}" "$rootdir/${bind#*:}"
  done
  local environment=()
  while [ "$1" != -- ]; do
    environment+=("$1")
    shift
  done
  shift
  # shellcheck disable=SC2016  # $0 and $@ are the inner sh's: the folder and the command
  exec chroot "$rootdir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${environment[@]}" \
    sh -c 'cd "$0" && exec "$@"' "$at" "$@"
}
# The command does not inherit the lock: a process it leaves running (an X server a failed test
# did not stop) would hold the root against every later run.
# Inside a root (a root of this script's, whose namespace is private already: a Debian 12 root
# that runs the Debian 13 stages), / is no mount point and its propagation cannot be changed;
# the namespace then keeps it, and what is left in the caller's is unmounted after the run.
propagation=private
mountpoint -q / || propagation=unchanged
status=0
unshare --mount --propagation "$propagation" bash -c "$(declare -f mount_and_run); mount_and_run \"\$@\"" \
  mount_and_run "$rootdir" "$at" "${#binds[@]}" "${binds[@]}" "${passed[@]}" -- "$@" 9>&- ||
  status=$?
[ "$propagation" = private ] || unmount_all
[ "$scratch" = 0 ] || rm -rf --one-file-system "$inside"
[ "$fresh" = 0 ] || rm -rf --one-file-system "$rootdir"
exit "$status"
