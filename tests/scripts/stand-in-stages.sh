# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Stand-in stages for the runner's tests, sourced by scripts/dev.sh where VELTANO_STAGES names
# this file. Each ends the way a real stage can; STANDIN_TEST_STAGES is the test command's list,
# STANDIN_OS_RELEASE the os-release file of the machine the runner believes it is on.
# The runner sets figures and stage where these run, and reads test_stages and os_release.
# shellcheck shell=bash disable=SC2154,SC2034  # the runner's variables, set and read there

stage pass "" "" "a stage that passes"
stage_pass() {
  echo "working"
  echo "3 checks, all good" >"$figures/pass"
}
# set -e holds inside a stage: the line after the failing command never runs.
stage fail "" "" "a stage that fails"
stage_fail() {
  echo "the check found 2 faults"
  false
  echo "went on past a failure"
}
stage quiet "" "" "a stage that fails saying nothing"
stage_quiet() { return 3; }
stage skipping "" "" "a stage whose work another stage did"
stage_skipping() { skip "the pass stage did this one's work"; }
stage killed "" "" "a stage a signal ends"
stage_killed() {
  echo "about to be killed"
  kill -KILL "$BASHPID"
}
# What it leaves running, by process id, for the test to look for after the runner stopped it.
stage hang "" "" "a stage that never ends"
stage_hang() {
  echo "waiting for what never comes"
  sleep 600 &
  echo "$!" >"$STANDIN_PIDS"
  wait
}
# A would-be hidden row on standard input, where a tree without test files must find none.
stage rows "" "" "hidden_test_rows in a tree without test files"
stage_rows() {
  local hidden row='QTest::newRow("behind a comment")'
  # A row behind a comment on standard input, which hidden_test_rows must not read.
  hidden=$(hidden_test_rows <<<"  // $row")
  [ -z "$hidden" ] || { echo "found: $hidden"; return 1; }
  echo "no test row behind a comment" >"$figures/rows"
}
stage ci "" "" "says whether CI is set"
stage_ci() { echo "CI=${CI:-unset}" >"$figures/ci"; }
stage debian13-pass "" "" "the pass stage in the Debian 13 root"
stage_debian13_pass() { in_debian13 debian13-pass pass; }
stage debian13-fail "" "" "the fail stage in the Debian 13 root"
stage_debian13_fail() { in_debian13 debian13-fail fail; }
stage_windows_here() {
  echo "2 passed under a stand-in Wine on Debian $(host_release)" >"$figures/windows-here"
}

[ -z "${STANDIN_TEST_STAGES:-}" ] || read -ra test_stages <<<"$STANDIN_TEST_STAGES"
os_release=${STANDIN_OS_RELEASE:-$os_release}

# What the real stages and the release would install is not the runner's to test, and a
# package build's root has not got it (nor the root to install it): nothing is installed.
for name in "${!stage_needs[@]}"; do stage_needs["$name"]=""; done
release_packages=""
