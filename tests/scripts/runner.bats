#!/usr/bin/env bats
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# The stage runner (scripts/dev.sh) and the release (scripts/lib/release.sh) on stand-ins: a copy
# of the scripts in a git tree of its own, with stand-in stages (stand-in-stages.sh) and a
# stand-in build and Debian root in place of build-release.sh and debian-root.sh. Each case reads
# the summary's row, its closing line and the exit status.

setup() {
  local here=$BATS_TEST_DIRNAME source
  source=$(cd "$here/../.." && pwd)
  tree=$BATS_TEST_TMPDIR/veltano
  mkdir -p "$tree/scripts/lib" "$tree/resources" "$tree/.ci"
  cp "$source"/scripts/dev.sh "$tree/scripts/"
  cp "$source"/scripts/lib/{packages.sh,release.sh,version.cmake} "$tree/scripts/lib/"
  cp "$source/resources/VersionInfo.cmake" "$tree/resources/"
  cp "$source/.ci/run" "$tree/.ci/"
  cp "$here/stand-in-build-release.sh" "$tree/scripts/lib/build-release.sh"
  cp "$here/stand-in-root.sh" "$tree/scripts/lib/debian-root.sh"
  cp "$here/stand-in-source-package.sh" "$tree/scripts/lib/source-package.sh"
  cp "$here/stand-in-reprotest.sh" "$tree/scripts/lib/reprotest.sh"
  git -C "$tree" init -q
  git -C "$tree" add -A
  git -C "$tree" -c user.name=test -c user.email=test@invalid commit -qm tree
  printf 'ID=debian\nVERSION_ID="12"\n' >"$BATS_TEST_TMPDIR/debian12"
  printf 'ID=debian\nVERSION_ID="13"\n' >"$BATS_TEST_TMPDIR/debian13"
  unset CI VELTANO_FIGURES VELTANO_STAGE_LIMIT STANDIN_TEST_STAGES
  export VELTANO_STAGES=$here/stand-in-stages.sh VELTANO_CACHE=$BATS_TEST_TMPDIR/cache
  export TMPDIR=$BATS_TEST_TMPDIR STANDIN_OS_RELEASE=$BATS_TEST_TMPDIR/debian12
  export STANDIN_DEBIAN13=$BATS_TEST_TMPDIR/debian13 STANDIN_PIDS=$BATS_TEST_TMPDIR/pids
}

# Some line of the output is REGEX, whole.
has_line() {
  grep -qxE -- "$1" <<<"$output" || { echo "no line is: $1"; echo "$output"; return 1; }
}
# STAGE's row of the summary: its outcome, then its figure.
row() {  # stage outcome figure-regex
  has_line "$1 +$2 +[0-9]+ s  $3"
}
lacks() {
  ! grep -qE -- "$1" <<<"$output" || { echo "a line has: $1"; echo "$output"; return 1; }
}

@test "a stage that passes: its figure, 1 passed, exit 0" {
  run "$tree/scripts/dev.sh" pass
  [ "$status" -eq 0 ]
  row pass passed '3 checks, all good'
  has_line '1 passed, 0 failed'
}

@test "a failing stage stops at its failure, fails dev.sh and names its last words and log" {
  run "$tree/scripts/dev.sh" fail
  [ "$status" -eq 1 ]
  row fail FAILED 'the check found 2 faults \(log: build-logs/fail.log\)'
  has_line '0 passed, 1 failed'
  lacks 'went on past a failure'
}

@test "a stage that fails saying nothing: its status" {
  run "$tree/scripts/dev.sh" quiet
  [ "$status" -eq 1 ]
  row quiet FAILED 'ended with 3, saying nothing \(log: build-logs/quiet.log\)'
  has_line '0 passed, 1 failed'
}

@test "a stage a signal ends fails and names the signal" {
  run "$tree/scripts/dev.sh" killed
  [ "$status" -eq 1 ]
  row killed FAILED 'about to be killed \(ended by SIGKILL\) \(log: build-logs/killed.log\)'
  has_line '0 passed, 1 failed'
}

@test "a stage that never ends is stopped at the limit, whole, and fails" {
  VELTANO_STAGE_LIMIT=2 run "$tree/scripts/dev.sh" hang
  [ "$status" -eq 1 ]
  # Stopped at the limit: the row's time is the limit's, give or take a start under load.
  has_line 'hang +FAILED +[2-5] s  no end after 2 s: stopped \(ended by SIGTERM\) \(log: build-logs/hang.log\)'
  has_line '0 passed, 1 failed'
  # What the stage started went with it (a zombie is gone: only its parent's parent may reap it).
  [ -s "$STANDIN_PIDS" ]
  local pid state deadline=$((SECONDS + 5))
  pid=$(cat "$STANDIN_PIDS")
  while state=$(ps -o stat= -p "$pid") && [[ $state != Z* ]]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "process $pid ($state) still running"; return 1; }
    sleep 0.1
  done
}

@test "a skip is counted apart, not as passed, and fails nothing under CI=true" {
  CI=true run "$tree/scripts/dev.sh" skipping
  [ "$status" -eq 0 ]
  row skipping skipped "the pass stage did this one's work"
  has_line '0 passed, 0 failed, 1 skipped'
}

@test "the test command: every stage runs, each counted, a failure fails it" {
  STANDIN_TEST_STAGES="pass fail skipping quiet" run "$tree/scripts/dev.sh" test
  [ "$status" -eq 1 ]
  row pass passed '3 checks, all good'
  row fail FAILED 'the check found 2 faults .*'
  row skipping skipped '.*'
  row quiet FAILED 'ended with 3, saying nothing .*'
  has_line '1 passed, 2 failed, 1 skipped'
}

@test ".ci/run is strict by itself: it runs the test command with CI=true" {
  STANDIN_TEST_STAGES=ci run env -u CI "$tree/.ci/run"
  [ "$status" -eq 0 ]
  row ci passed 'CI=true'
}

@test "with no test files hidden_test_rows finds none, and reads no standard input" {
  run "$tree/scripts/dev.sh" rows
  [ "$status" -eq 0 ]
  row rows passed 'no test row behind a comment'
}

@test "on Debian 12 a debian13 stage runs in the root, which prints no summary of its own" {
  run "$tree/scripts/dev.sh" debian13-pass
  [ "$status" -eq 0 ]
  has_line 'stand-in root trixie: scripts/dev.sh only pass'
  row debian13-pass passed 'Debian 13: 3 checks, all good'
  [ "$(grep -c '^==== summary$' <<<"$output")" -eq 1 ]
  [ "$(grep -cE '^[0-9]+ passed, [0-9]+ failed' <<<"$output")" -eq 1 ]
  has_line '1 passed, 0 failed'
}

@test "on Debian 12 a debian13 stage that fails in the root fails here" {
  run "$tree/scripts/dev.sh" debian13-fail
  [ "$status" -eq 1 ]
  has_line 'stand-in root trixie: scripts/dev.sh only fail'
  row debian13-fail FAILED 'Debian 13: the check found 2 faults \(log: build-logs/debian13-fail.log\)'
  has_line '0 passed, 1 failed'
}

@test "on Debian 13 a debian13 stage skips where its stage ran, and runs here where it did not" {
  STANDIN_OS_RELEASE=$STANDIN_DEBIAN13 STANDIN_TEST_STAGES="pass debian13-pass" CI=true \
    run "$tree/scripts/dev.sh" test
  [ "$status" -eq 0 ]
  row debian13-pass skipped 'this machine is Debian 13 itself: the pass stage ran on it'
  has_line '1 passed, 0 failed, 1 skipped'
  lacks 'stand-in root'
  STANDIN_OS_RELEASE=$STANDIN_DEBIAN13 run "$tree/scripts/dev.sh" debian13-pass
  [ "$status" -eq 0 ]
  row debian13-pass passed 'Debian 13 \(this machine\): 3 checks, all good'
  lacks 'stand-in root'
}

@test "the windows stage: in the root on Debian 12, on the machine itself on Debian 13" {
  run "$tree/scripts/dev.sh" windows
  [ "$status" -eq 0 ]
  has_line 'stand-in root trixie: scripts/dev.sh only windows-here'
  row windows passed 'Debian 13: 2 passed under a stand-in Wine on Debian 13'
  STANDIN_OS_RELEASE=$STANDIN_DEBIAN13 run "$tree/scripts/dev.sh" windows
  [ "$status" -eq 0 ]
  row windows passed '2 passed under a stand-in Wine on Debian 13'
  lacks 'stand-in root|windows-here'
}

# The reproducible stage and the release, for two builds that agree, differ and fail.
@test "two builds that agree: the stage passes and the release fills dist/" {
  export STANDIN_BUILDS=agree
  run "$tree/scripts/dev.sh" reproducible
  [ "$status" -eq 0 ]
  row reproducible passed 'reprotest: the source package.s two builds give the same .debs; two builds give the same veltano.exe, installer and portable zip'
  has_line 'Reproduction successful'
  has_line '1 passed, 0 failed'
  run "$tree/scripts/dev.sh" release
  [ "$status" -eq 0 ]
  has_line 'dev.sh: release 1\.1\.[0-9]+ of [0-9a-f]+ in dist/:'
  (cd "$tree/dist" && sha256sum -c --quiet SHA256SUMS)
  version=$(cmake -P "$tree/scripts/lib/version.cmake" 2>&1)
  [ "$(ls "$tree/dist" | sort)" = "$(printf '%s\n' SHA256SUMS "veltano-$version.tar.gz" \
    veltano-1.1.0-win64.exe veltano-1.1.0-win64.zip veltano_1.1.0-1_amd64.deb \
    veltano-dbgsym_1.1.0-1_amd64.deb veltano_1.1.0-1.dsc veltano_1.1.0.orig.tar.gz \
    veltano_1.1.0-1.debian.tar.xz veltano_1.1.0-1_amd64.buildinfo veltano_1.1.0-1_amd64.changes |
    sort)" ]
  grep -q 'package, same bytes' "$tree/dist/veltano_1.1.0-1_amd64.deb"
  grep -qx 'built as first' "$tree/dist/veltano_1.1.0-1_amd64.buildinfo"
}

@test "two builds that differ: the stage fails and there is no release" {
  export STANDIN_BUILDS=differ
  run "$tree/scripts/dev.sh" reproducible
  [ "$status" -eq 1 ]
  row reproducible FAILED 'reprotest: the two builds differ, or reprotest failed \(1\) \(log: build-logs/reproducible.log\)'
  has_line '0 passed, 1 failed'
  run "$tree/scripts/dev.sh" release
  [ "$status" -eq 1 ]
  has_line 'dev.sh: no release: the builds failed or differ \(builds kept in .*\)\.'
  [ ! -e "$tree/dist" ]
}

@test "a build that fails: the stage fails with its words and there is no release" {
  export STANDIN_BUILDS=fail
  run "$tree/scripts/dev.sh" reproducible
  [ "$status" -eq 1 ]
  row reproducible FAILED 'the stand-in Windows build failed \(log: build-logs/reproducible.log\)'
  has_line '0 passed, 1 failed'
  run "$tree/scripts/dev.sh" release
  [ "$status" -eq 1 ]
  has_line 'dev.sh: no release: the builds failed or differ \(builds kept in .*\)\.'
  [ ! -e "$tree/dist" ]
}
