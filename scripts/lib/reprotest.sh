#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Inside a fresh minimal Debian root, as root: builds a source package twice with reprotest
# (reproducible-builds.org's tool), the second build varied in every way that works in a root,
# and fails unless both give the same .debs.
#   scripts/lib/reprotest.sh DSC OUT
# REPROTEST_PACKAGES names what apt installs beside the Build-Depends (scripts/dev.sh's
# reprotest_packages: reprotest, disorderfs, faketime, sudo, locales, diffoscope-minimal).
# JOBS (default 4) is the build's parallel=; DEB_BUILD_OPTIONS is added to it (nocheck always:
# the suite runs in the package stage, not under faketime).
# The variations: build_path, time (faketime, 180 to 540 days ahead), umask, locales
# (et_EE.UTF-8, generated here), timezone, num_cpus (taskset: the first build on one CPU, the
# second on several, both with the same parallel=), environment, home, user_group (the second
# build as another user, through sudo), aslr (the first build without address randomisation),
# exec_path, kernel (setarch --uname-2.6), domain_host (a UTS namespace, through sudo), and
# fileordering (disorderfs shuffles the directory entries) where the kernel has /dev/fuse;
# reprotest runs as a user who is not root, without network.
# OUT gets reprotest.log, variations.txt (what each build was given) and, on a difference,
# reprotest's store with diffoscope's report.
set -euo pipefail
dsc=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
jobs=${JOBS:-4}
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
say() { echo "reprotest: $*"; }
[ -n "${REPROTEST_PACKAGES:-}" ] ||
  { say "REPROTEST_PACKAGES is not set (scripts/dev.sh's reprotest_packages)"; exit 2; }
read -ra packages <<<"$REPROTEST_PACKAGES"

: >"$out/apt.log"
apt_install() { apt-get install -y -qq --no-install-recommends "$@" >>"$out/apt.log" 2>&1 ||
  { tail -n 20 "$out/apt.log"; say "apt could not install: $*"; exit 1; }; }
apt-get update -qq >>"$out/apt.log" 2>&1 || { tail -n 20 "$out/apt.log"; exit 1; }
apt_install build-essential dpkg-dev fakeroot "${packages[@]}"
apt-get build-dep -y -qq --no-install-recommends -Pnocheck "$dsc" >>"$out/apt.log" 2>&1 ||
  { tail -n 20 "$out/apt.log"; say "apt could not install the Build-Depends of $dsc"; exit 1; }
say "$(dpkg-query -W -f='${Version}' reprotest) of Debian $(cat /etc/debian_version)," \
  "$(dpkg-query -W -f='${db:Status-Abbrev}\n' | grep -c '^ii') packages installed"

# The locale of the locales variation must exist, or the second build runs in C after all.
locale=et_EE.UTF-8
sed -i "s/^# *\($locale UTF-8\)/\1/" /etc/locale.gen
locale-gen >>"$out/apt.log" 2>&1

variations=build_path,time,umask,locales,timezone,num_cpus,environment,home,user_group,aslr
variations+=,exec_path,kernel,domain_host
if [ -c /dev/fuse ]; then
  # The machine's /dev is shown in this root, its fuse device for root alone; a device node of
  # this root's own, bound over it in this mount namespace, lets the build users mount
  # disorderfs as on a Debian system (mode 666), and the machine's stays as it is.
  mknod -m 666 /run/fuse c 10 229
  mount --bind /run/fuse /dev/fuse
  [ -e /etc/mtab ] || ln -s ../proc/self/mounts /etc/mtab  # fusermount reads it
  variations+=,fileordering
else
  say "no /dev/fuse on this machine: the file order is not varied (no disorderfs)"
fi
variations+=",user_group.available+=builder2:builder2,domain_host.use_sudo=1"
variations+=",locales.locale=$locale"
# The first build runs at the real time; left to itself reprotest puts the second one 180 to 540
# days ahead only half of the time, since a .dsc gives it no file time to start from.
variations+=",time.faketimes=+$((RANDOM % 361 + 180))days+$((RANDOM % 24))hours"

# reprotest 0.7.23 runs "sudo -h localhost COMMAND", which sudo 1.9 refuses ("a remote host may
# only be specified when listing privileges"): in this root, a sudo ahead of the real one in PATH
# drops the -h. Without network sudo cannot look up the host's name either, which it wants for
# its rules: /etc/hosts gives it, and the one the second build's host is given.
cat >/usr/local/bin/sudo <<'SUDO'
#!/bin/sh
[ "$1" = -h ] && [ "$2" = localhost ] && shift 2
exec /usr/bin/sudo "$@"
SUDO
chmod 755 /usr/local/bin/sudo
grep -qsw "$(hostname)" /etc/hosts || echo "127.0.1.1 $(hostname)" >>/etc/hosts
echo "127.0.1.2 reprotest-capture-hostname" >>/etc/hosts  # the domain_host variation's

for user in builder builder2; do
  id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/sh "$user"
done
work=/home/builder/reprotest
rm -rf "$work"
mkdir -p "$work"
awk '/^Files:/ { files = 1; next } /^[^ ]/ { files = 0 } files { print $3 }' "$dsc" |
  while read -r file; do cp "$(dirname "$dsc")/$file" "$work/"; done
cp "$dsc" "$work/"
chown -R builder:builder "$work"
# reprotest's own list of what builder may run through sudo without a password for these
# variations (chown to builder2, the build as builder2, the UTS namespace).
setpriv --reuid=builder --regid=builder --init-groups env -i HOME=/home/builder \
  PATH=/usr/local/bin:/usr/bin:/bin reprotest --print-sudoers --variations="$variations" >/etc/sudoers.d/reprotest
chmod 440 /etc/sudoers.d/reprotest
visudo -cq -f /etc/sudoers.d/reprotest || { say "reprotest's sudoers file does not parse"; exit 1; }

options="nocheck parallel=$jobs ${DEB_BUILD_OPTIONS:-}"
say "reprotest -v --variations=$variations $(basename "$dsc") -- null" \
  "as builder, no network, DEB_BUILD_OPTIONS=\"$options\" DEB_BUILD_PROFILES=nocheck"
status=0
# shellcheck disable=SC2016  # expanded by the shell of the build user
unshare --net setpriv --reuid=builder --regid=builder --init-groups \
  env -i HOME=/home/builder PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C.UTF-8 \
  DEB_BUILD_OPTIONS="$options" DEB_BUILD_PROFILES=nocheck sh -c 'echo "network interfaces: $(awk "NR > 2 { printf \"%s \", \$1 }" /proc/net/dev)"
    cd "$1" && exec reprotest -v --min-cpus=1 --store-dir="$1/store" --variations="$2" "$3" -- null' \
  sh "$work" "$variations" "$(basename "$dsc")" >"$out/reprotest.log" 2>&1 || status=$?
# What each build was given, as reprotest says it with -v.
grep -E 'INFO:reprotest:build "|INFO:reprotest.build:|only 1 CPU|WARNING|IGNORING|network interfaces' \
  "$out/reprotest.log" | sed 's/^/  /' | tee "$out/variations.txt"
grep -E '^Reproduction (successful|failed)|^Reproducible|^=======' "$out/reprotest.log" || true
if [ "$status" -ne 0 ] || ! grep -q '^Reproduction successful' "$out/reprotest.log"; then
  tail -n 60 "$out/reprotest.log"
  [ ! -d "$work/store" ] || cp -r "$work/store" "$out/"
  say "the two builds differ, or reprotest failed ($status); the log: $out/reprotest.log"
  exit 1
fi
say "the two builds gave the same $(find "$work/store" -name '*.deb' -path '*control*' | wc -l) .debs"
