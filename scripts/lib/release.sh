# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2154  # root, debian13, reprotest_packages: dev.sh's, which sources this
# Sourced by scripts/dev.sh: a release of the last commit, and the check that two builds of a
# commit ship the same bytes. Needs $root, $debian13 and say().
#
#   reproducible_builds WORK [PARTS]  builds twice into WORK/first and WORK/second (PARTS:
#                                     linux and windows, or one of them); fails when they differ
#   reprotest_linux WORK              the last commit's source package built twice by reprotest
#   release                           builds twice and, when the builds agree, fills dist/

# The signing certificate and key (VELTANO_SIGN_CERT, VELTANO_SIGN_KEY: PEM files) and the
# release's address go into the Debian 13 root, where the Windows half is built and signed:
# debian-root.sh options, one a line.
signing_options() {
  local name file
  for name in VELTANO_SIGN_CERT VELTANO_SIGN_KEY; do
    file=${!name:-}
    [ -n "$file" ] || continue
    file=$(realpath "$file")
    echo "--bind"
    echo "$(dirname "$file"):/run/${name,,}"
    echo "--env"
    echo "$name=/run/${name,,}/$(basename "$file")"
  done
  if [ -n "${VELTANO_RELEASE_URL:-}" ]; then
    echo "--env"
    echo "VELTANO_RELEASE_URL=$VELTANO_RELEASE_URL"
  fi
}

# Refuses, before anything is built, what the release could not use.
check_release_settings() {
  local url=${VELTANO_RELEASE_URL:-} name
  if [ -n "$url" ] && ! [[ "$url" =~ ^[Hh][Tt][Tt][Pp][Ss]?://.+/$ ]]; then
    say "VELTANO_RELEASE_URL=$url is no http(s) address ending in /: the manifests name each" \
      "file as that address followed by the file's name." >&2
    return 1
  fi
  if [ -n "${VELTANO_SIGN_CERT:-}" ] || [ -n "${VELTANO_SIGN_KEY:-}" ]; then
    for name in VELTANO_SIGN_CERT VELTANO_SIGN_KEY; do
      if [ ! -r "${!name:-}" ]; then
        say "$name=${!name:-} is not a file to read: signing needs VELTANO_SIGN_CERT and" \
          "VELTANO_SIGN_KEY, both PEM files." >&2
        return 1
      fi
    done
  fi
}

# The winget and Scoop manifests of the release in DIST, where VELTANO_RELEASE_URL says where
# its files will be published.
release_manifests() {  # dist
  if [ -z "${VELTANO_RELEASE_URL:-}" ]; then
    say "no winget or Scoop manifests written: VELTANO_RELEASE_URL (the address the files will" \
      "be published under, ending in /) is not set."
    return 0
  fi
  python3 "$root/scripts/lib/release-manifests.py" "$1" "$VELTANO_RELEASE_URL"
  say "winget and Scoop manifests for $VELTANO_RELEASE_URL written into dist/winget and dist/scoop."
}

# SHA256SUMS of every file of the release in DIST, those in its folders included.
release_sums() {  # dist
  local files
  mapfile -t files < <(cd "$1" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort)
  (cd "$1" && sha256sum -- "${files[@]}" >SHA256SUMS)
}

# Two builds, each from a clean clone in a folder of its own, the second seconds later with
# another umask and time zone. The Linux half is built here (Debian 12, so that its package
# installs on 12 and 13), the Windows half in the Debian 13 root, where Qt for Windows is.
two_release_builds() {  # work [parts]
  local work=$1 parts=${2:-linux windows} build clone mask zone signing
  mapfile -t signing < <(signing_options)
  for build in first second; do
    git clone -q "$root" "$work/$build-clone-$RANDOM/veltano"
  done
  for build in first second; do
    clone=$(ls -d "$work/$build"-clone-*)/veltano
    mask=022 zone=UTC
    [ "$build" = first ] || { mask=077 zone=Asia/Tokyo; sleep 2; }
    mkdir -p "$work/$build"
    if [[ " $parts " == *" linux "* ]]; then
      (umask "$mask"; TZ=$zone "$root/scripts/lib/build-release.sh" linux "$clone" "$work/$build")
    fi
    [[ " $parts " == *" windows "* ]] || continue
    (umask "$mask"
     "$root/scripts/lib/debian-root.sh" "$debian13" --tree "$clone" \
       --at "/src/${clone#"$work"/}" --scratch --bind "$work/$build:/run/release" \
       --env "TZ=$zone" --env "SOURCE_DATE_EPOCH=$(git -C "$clone" log -1 --format=%ct)" \
       "${signing[@]}" -- \
       scripts/dev.sh release-part windows . /run/release)
  done
}

# What two builds must agree on: the packages and the source package, and the Windows files.
# The .buildinfo and .changes record the build's date and so differ from build to build.
shipped_sums() {  # folder [parts] -> SHA256SUMS lines of what a release ships
  local parts=${2:-linux windows}
  (
    cd "$1"
    files=()
    [[ " $parts " != *" linux "* ]] || files+=(veltano*_amd64.deb veltano_*.dsc veltano_*.tar.*)
    [[ " $parts " != *" windows "* ]] ||
      files+=(veltano.exe veltano-*-win64.exe veltano-*-win64.zip)
    sha256sum "${files[@]}"
  )
}

# Builds twice, shows both builds' sums, and fails when they differ or a build failed.
reproducible_builds() {  # work [parts]
  local work=$1 parts=${2:-linux windows} first second
  two_release_builds "$work" "$parts"
  first=$(shipped_sums "$work/first" "$parts")
  second=$(shipped_sums "$work/second" "$parts")
  echo "first build ($(ls -d "$work"/first-clone-*), umask 022, UTC):"
  printf '%s\n' "$first" | sed 's/^/  /'
  echo "second build ($(ls -d "$work"/second-clone-*), umask 077, Asia/Tokyo):"
  printf '%s\n' "$second" | sed 's/^/  /'
  if [ "$first" != "$second" ]; then
    echo "the two builds differ"
    return 1
  fi
}

# The Linux half under Debian's reprotest: the last commit's source package built twice in a
# fresh Debian 12 root, the second build varied in everything reprotest can vary there
# (scripts/lib/reprotest.sh). Prints what the second build was given.
reprotest_linux() {  # work
  local work=$1 dsc
  git clone -q "$root" "$work/reprotest-clone/veltano"
  dsc=$("$root/scripts/lib/source-package.sh" "$work/reprotest-clone/veltano" "$work/reprotest")
  "$root/scripts/lib/debian-root.sh" bookworm --fresh --tree "$work/reprotest-clone/veltano" \
    --bind "$work/reprotest:/run/reprotest" --env "REPROTEST_PACKAGES=$reprotest_packages" -- \
    scripts/lib/reprotest.sh "/run/reprotest/$(basename "$dsc")" /run/reprotest/out
}

# A release of the last commit into dist/: built twice (refused if the two differ), with the
# source archive and SHA256SUMS. The version is the one of resources/VersionInfo.cmake.
release() {
  local version work dist="$root/dist" status=0
  if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    say "the work tree has changes that are not committed; a release is made of a commit." >&2
    exit 1
  fi
  check_release_settings || exit 1
  version=$(cmake -P "$root/scripts/lib/version.cmake" 2>&1)
  work=$(mktemp -d "${TMPDIR:-/tmp}/veltano-release.XXXXXX")
  set +e
  (set -e; reproducible_builds "$work")
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    say "no release: the builds failed or differ (builds kept in $work)." >&2
    exit 1
  fi
  rm -rf "$dist"
  mkdir -p "$dist"
  cp "$work/first"/veltano*_amd64.deb "$work/first"/veltano_*.dsc "$work/first"/veltano_*.tar.* \
    "$work/first"/veltano_*.buildinfo "$work/first"/veltano_*.changes \
    "$work/first"/veltano-*-win64.exe "$work/first"/veltano-*-win64.zip "$dist/"
  git -C "$root" archive --format=tar --prefix="veltano-$version/" HEAD | gzip -9n \
    >"$dist/veltano-$version.tar.gz"
  release_timestamp "$dist"
  release_manifests "$dist"
  release_sums "$dist"
  rm -rf "$work"
  say "release $version of $(git -C "$root" rev-parse --short HEAD) in dist/:"
  (cd "$dist" && ls -lR && cat SHA256SUMS)
}

# Both builds sign without a time stamp, so that they can be compared byte for byte; once they
# agree, the installer that is published gets its time stamp from VELTANO_SIGN_TIMESTAMP_URL.
release_timestamp() {  # dist
  local installer
  [ -n "${VELTANO_SIGN_CERT:-}" ] || return 0
  if [ -z "${VELTANO_SIGN_TIMESTAMP_URL:-}" ]; then
    say "signed without a time stamp (VELTANO_SIGN_TIMESTAMP_URL is not set): the signatures" \
      "hold only while the certificate does."
    return 0
  fi
  for installer in "$1"/veltano-*-win64.exe; do
    osslsigncode add -ts "$VELTANO_SIGN_TIMESTAMP_URL" -h sha256 -in "$installer" \
      -out "$installer.stamped"
    mv "$installer.stamped" "$installer"
  done
}
