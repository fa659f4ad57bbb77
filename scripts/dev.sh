#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Sets up a Debian machine for Veltano, builds it, and runs, tests or measures it. Builds go
# through the presets of CMakePresets.json.
#   scripts/dev.sh run       install what building and running need, build (Release), start it
#   scripts/dev.sh test      install what the tests need too, build, run every test stage headless
#   scripts/dev.sh STAGE     one stage of the test command, installing only what it needs
#   scripts/dev.sh setup     install what the test command needs, and nothing more
#   scripts/dev.sh stages    the stages, one line each
#   scripts/dev.sh release   the last commit, built twice and compared, into dist/ with its
#                            source archive and SHA256SUMS; with VELTANO_RELEASE_URL (ending
#                            in /) also winget's and Scoop's manifests, with VELTANO_SIGN_CERT
#                            and VELTANO_SIGN_KEY (PEM; VELTANO_SIGN_TIMESTAMP_URL optional)
#                            the Windows programs signed
#   scripts/dev.sh bench     install what the benchmarks need, build, run the search benchmark
#   scripts/dev.sh clean [--packages]  the build folders, dist/ and the cache (~/.cache/veltano);
#                            with --packages also the Debian packages this script installed
# The machine is Debian 12 or 13. Stages named debian13-* (and windows) run in a Debian 13 root
# that scripts/lib/debian-root.sh keeps in the cache; on a Debian 13 machine the debian13-*
# stages skip (the stages without the prefix ran on it) and windows runs on the machine itself.
# Installing needs root: run as root, or as a user who may use sudo.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"  # the release preset's
# What the builds keep outside the tree: Qt for Windows, the Wine prefixes, the Debian roots;
# and the record of the packages this script installed.
cache="${VELTANO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltano}"
logs="$root/build-logs"  # each stage's output, for the summary's failures

os_release=/etc/os-release  # which Debian this machine is
# Each stage gets this long (in seconds) before it is stopped and fails; the longest, the first
# windows stage on a new machine, builds Qt for Windows in well under it.
stage_limit=${VELTANO_STAGE_LIMIT:-3600}
# Qt's tools (rcc, moc) and the tests warn, and Qt 6.8 switches by itself, where the locale's
# encoding is not UTF-8 (LANG unset, a Debian root's clean environment): C.UTF-8 is on every
# Debian. An LC_ALL the caller set stays the caller's.
if [ -z "${LC_ALL:-}" ] && [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  export LC_CTYPE=C.UTF-8
fi

say() { echo "dev.sh: $*"; }
# shellcheck source=lib/packages.sh
. "$root/scripts/lib/packages.sh"
# shellcheck source=lib/release.sh
. "$root/scripts/lib/release.sh"

# What the commands need, as Debian names it (the same names in Debian 12 and 13).
run_packages="cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev
  qt6-translations-l10n
  fonts-horai-umefont"   # Qt's Japanese texts (はい / いいえ); Ume P Gothic, the windows' face
# What the tests are built with; DejaVu alone is the machine without a Japanese face.
suite_packages="qt6-base-private-dev libx11-dev fonts-dejavu-core"
x_packages="xvfb x11-utils"                                # a headless X server and xprop
# The tests of the built program: driven by keys (xdotool) under a window manager that keeps a
# window where the program puts it (icewm), on monitors side by side (xrandr, in
# x11-xserver-utils), on Wayland (weston), under GNOME's colours (gtk3 theme) and a theme with a
# font of its own (qt6ct, under openbox, the sessions' window manager by default). The Debian
# package's checks run in the package stage's roots. The tests of the stage runner and the
# release (tests/scripts/) use bats and git; those of the release's manifests and signing, on
# small files (tests/release/), python3, osslsigncode and openssl.
unit_packages="$x_packages xdotool x11-xserver-utils icewm openbox weston qt6-wayland
  qt6-gtk-platformtheme qt6ct bats git python3 osslsigncode openssl"
# Qt for Windows is built from Debian's source with the host's Qt tools (dpkg-dev unpacks it);
# the installer with NSIS, the portable copy with Info-ZIP's zip; g++ builds the host tool that
# reads the times in what ships.
# python3 and osslsigncode finish and sign the programs (scripts/lib/sign-pe.py).
windows_build_packages="cmake ninja-build qt6-base-dev qt6-translations-l10n dpkg-dev
  g++-mingw-w64-x86-64 nsis zip g++ python3 osslsigncode"
# Wine with its 32-bit half, as every Windows x64 has it; locales makes the Japanese locale
# Wine takes its code page from, where the machine has not generated it; Ume P Gothic is the
# Japanese face Wine finds through fontconfig for the windows and the texts-fit test, and IPA's
# Gothic and Mincho faces beside it are the fonts of a Windows without MS PGothic, among which
# the program must choose its face itself.
wine_packages="wine wine64 wine32:i386 fonts-wine fonts-horai-umefont fonts-ipafont-gothic
  fonts-ipafont-mincho locales $x_packages"
root_packages="debootstrap wget"                           # to make the Debian 13 root
# What scripts/lib/reprotest.sh installs in the fresh Debian root where it builds the source
# package twice: reprotest, disorderfs for the file order, faketime for the time, sudo for the
# other user and host name, locales for the other locale, diffoscope to show a difference.
reprotest_packages="reprotest disorderfs faketime sudo locales diffoscope-minimal"
# python3 writes the winget and Scoop manifests; osslsigncode time-stamps a signed installer.
release_packages="git $run_packages dpkg-dev file $root_packages python3 osslsigncode"

# The stages of the test command, in the order it runs them; one row each: the name (the
# function stage_NAME does its work, or a stage of the same name runs in a Debian root), the
# stage that must have run before when it runs alone, the packages it installs, what it checks.
stage_names=()
declare -A stage_before stage_needs stage_what
stage() {  # name before packages what
  stage_names+=("$1")
  stage_before[$1]=$2
  stage_needs[$1]=$3
  stage_what[$1]=$4
}
stage format "" "git clang-format shellcheck reuse" \
  "every C++ file as clang-format writes it, no test row behind a comment, every file licensed"
stage build "" "$run_packages $suite_packages" \
  "the Release build with its tests (preset release, build/)"
stage fuzz "" "cmake ninja-build g++ clang libclang-rt-dev" \
  "the libFuzzer target for a minute (preset fuzz, build-fuzz/)"
stage sanitize "" "$run_packages $suite_packages $unit_packages" \
  "the suite with AddressSanitizer, LeakSanitizer and UBSan (preset sanitize, build-asan/)"
stage unit build "$run_packages $suite_packages $unit_packages" \
  "the CTest suite of the Release build; scripts/dev.sh unit -R NAME runs some of it"
stage reader build "$run_packages $suite_packages $x_packages openbox orca speech-dispatcher
  at-spi2-core dbus xdotool" \
  "the real Orca screen reader, speech captured, working the program"
stage debian13-format "" "$root_packages" "the format stage in the Debian 13 root (clang-format 19)"
stage debian13-build "" "$root_packages" "the build stage in the Debian 13 root (Qt 6.8, GCC 14)"
stage debian13-unit debian13-build "$root_packages" "the unit stage in the Debian 13 root"
stage debian13-sanitize "" "$root_packages" "the sanitize stage in the Debian 13 root"
stage debian13-reader debian13-build "$root_packages" "the reader stage in the Debian 13 root (Orca 48)"
stage windows "" "$root_packages" \
  "in the Debian 13 root (on a Debian 13 machine, on the machine): Qt 6.8 for Windows, the program and its suite under Wine 10, and its
  installer installed, driven and uninstalled (preset windows, build-windows/)"
stage package "" "dpkg-dev $root_packages" \
  "the Debian source package built by dpkg-buildpackage in fresh Debian 12 and 13 roots, not as
  root and without network, its suite run; lintian, the package's own checks and autopkgtest on
  it there, and each package installed where no Qt is (build-package/)"
stage reproducible "" "$release_packages" \
  "the last commit's source package reproduced under reprotest, and two builds of its Windows
  half the same veltano.exe, installer and portable zip"
# Inside the Debian 13 root, where the windows stage does its work.
stage windows-here "" "$windows_build_packages $wine_packages openssl" \
  "the windows stage's work on this machine (Debian 13 only)"
test_stages=(format build fuzz sanitize unit reader debian13-format debian13-build debian13-unit
  debian13-sanitize debian13-reader windows package reproducible)
debian13=trixie  # the release of the Debian 13 root

# Configures and builds with a preset of CMakePresets.json; the presets decide everything,
# -Werror included (on where CI=true). Configuring shows its warnings and errors (on stderr),
# not its status lines (Qt's optional look-ups); what a build left out, for want of a package,
# is in its tests-left-out.txt, which the test stages report.
preset_build() {  # preset [build options...]
  local preset=$1
  shift
  cmake --preset "$preset" --log-level=WARNING -S "$root" >/dev/null
  cmake --build --preset "$preset" "$@"
}

# Runs a test preset and writes the stage's figure: how many passed, and which failed, were
# skipped, or were left out when the build was configured (a tool or package missing). With
# CI=true a test that did not run fails the stage: a skip is no pass.
preset_test() {  # stage preset build-dir [ctest options...]
  local stage=$1 preset=$2 dir=$3 log status=0
  shift 3
  log="$dir/suite.log"
  (cd "$root" && ctest --preset "$preset" --parallel "$(nproc)" "$@") 2>&1 | tee "$log" ||
    status=$?
  ctest_figure "$log" "$dir/tests-left-out.txt" "$dir/Testing/Temporary/LastTest.log" \
    >"$figures/$stage"
  [ ! -s "$dir/tests-left-out.txt" ] || sed 's/^/left out: /' "$dir/tests-left-out.txt"
  [ "$status" -eq 0 ] || return "$status"
  if [ "${CI:-}" = true ] && grep -q 'skipped\|left out' "$figures/$stage"; then
    echo "with CI=true every test must run: $(cat "$figures/$stage")"
    return 1
  fi
}

# "N passed, M failed (names), K skipped (names), L left out (names)" from CTest's output. A
# QtTest function that skipped itself (QSKIP) makes its suite a skipped one: CTest cannot see it.
ctest_figure() {  # ctest-log left-out-file full-log
  local total failed skipped out
  total=$(sed -n 's/^[0-9]*% tests passed, [0-9]* tests\? failed out of \([0-9]*\)$/\1/p' "$1" | tail -n 1)
  failed=$(sed -n '/^The following tests FAILED:/,/^$/s/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/\1/p' "$1" | sort -u)
  skipped=$( (sed -n '/^The following tests did not run:/,/^$/s/^[[:space:]]*[0-9]* - \([^ ]*\) (Skipped)$/\1/p' "$1"
    sed -n 's/^SKIP   : \([^ :(]*\)::.*/\1/p' "$3" 2>/dev/null) | sort -u)
  out=$(cut -d: -f1 "$2" 2>/dev/null | sort -u)
  printf '%s passed%s%s%s\n' \
    "$((${total:-0} - $(count_of "$failed") - $(count_of "$skipped")))" \
    "$(named failed "$failed")" "$(named skipped "$skipped")" "$(named "left out" "$out")"
}
# grep -c prints 0 and exits 1 where there is no line: a count, not a failure.
count_of() { grep -c . <<<"$1" || true; }
named() {  # label names -> ", N label (names)", or nothing when there are none
  [ "$(count_of "$2")" -eq 0 ] || printf ', %d %s (%s)' "$(count_of "$2")" "$1" "$(paste -sd ' ' <<<"$2")"
}

# A display to show the program on: a Wayland socket, or an X server that answers.
display_problem() {
  if [ -n "${WAYLAND_DISPLAY:-}" ] &&
     [ -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/${WAYLAND_DISPLAY}" ]; then
    return 0
  fi
  if [ -z "${DISPLAY:-}" ]; then
    echo "neither DISPLAY nor WAYLAND_DISPLAY is set"
  elif [[ "$DISPLAY" =~ ^:([0-9]+) ]] && [ ! -S "/tmp/.X11-unix/X${BASH_REMATCH[1]}" ]; then
    echo "no X server answers on DISPLAY=$DISPLAY"
  fi
}

# The C++ files of the tree: git's list, or, in a copy without its history (a Debian root's),
# every one outside the build folders.
cpp_files() {
  if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    git -C "$root" ls-files '*.cpp' '*.h'
  else
    (cd "$root" && find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
      sed 's|^\./||' | sort)
  fi
}

# A test row behind a comment never runs, and nothing else notices: a formatter that joins
# lines puts a row behind the comment of the row before it.
hidden_test_rows() {
  local tests status=0
  mapfile -t tests < <(cpp_files | grep '^tests/' || true)
  # grep given no file reads standard input.
  [ "${#tests[@]}" -gt 0 ] || return 0
  (cd "$root" && grep -nE '//.*(QTest::newRow|QTest::addRow|addRow\()' "${tests[@]}") || status=$?
  [ "$status" -le 1 ]  # 1: none found
}

stage_format() {
  local hidden
  # The formatting of .clang-format, checked and not applied; `clang-format -i` mends a file.
  # Debian 12's clang-format 14 and 13's 19 must both accept it: where they would write a line
  # differently, the code takes a form both write alike.
  local unformatted
  if ! cpp_files | (cd "$root" && xargs clang-format --dry-run -Werror) 2>"$logs/clang-format.txt"; then
    cat "$logs/clang-format.txt"
    unformatted=$(sed -n 's/^\([^: ]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
      "$logs/clang-format.txt" | sort -u | tr '\n' ' ')
    echo "not as clang-format $(clang_format_major) writes them: ${unformatted:-see above}"
    return 1
  fi
  hidden=$(hidden_test_rows)
  if [ -n "$hidden" ]; then
    echo "test rows behind a comment, which never run:"
    echo "$hidden"
    return 1
  fi
  "$root/scripts/lib/check-test-judgement.sh" "$root" || return 1
  "$root/scripts/lib/check-shell.sh" || return 1
  local licences
  licences=$("$root/scripts/lib/check-licences.sh") || { echo "$licences"; return 1; }
  echo "$licences"
  echo "$(cpp_files | wc -l) C++ files as clang-format $(clang_format_major) writes them," \
    "no test row behind a comment, $(sed -n 's/^check-licences: \([0-9]*\) files.*/\1/p' \
    <<<"$licences") files licensed" >"$figures/format"
}
clang_format_major() { clang-format --version | sed -n 's/.*version \([0-9]*\).*/\1/p'; }

stage_build() {
  preset_build release
  echo "Release build with its tests in build/ (Qt $(qt_version), GCC $(gcc -dumpversion))" \
    >"$figures/build"
}

qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+~-].*//'; }

stage_fuzz() {
  local log="$root/build-fuzz/tests/fuzz/fuzz.log" status=0
  preset_build fuzz
  (cd "$root" && ctest --preset fuzz) || status=$?
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
  sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s, no finding/p' "$log" \
    >"$figures/fuzz"
  return "$status"
}

stage_sanitize() {
  preset_build sanitize
  preset_test sanitize sanitize "$root/build-asan"
  sed -i 's/$/ with AddressSanitizer, LeakSanitizer and UBSan/' "$figures/sanitize"
}

stage_unit() {
  # Configured again: tests that the build left out for want of a package this stage installs
  # (weston, the gtk3 theme) come in now.
  preset_build release
  preset_test unit release "$build" "${ctest_arguments[@]}"
  sed -i "s/\$/ in the Release build (Qt $(qt_version))/" "$figures/unit"
}

stage_reader() {
  local status=0
  # Speech-dispatcher's log, its output module's and Orca's debug output stay in orca-logs/.
  rm -rf "$build/orca-logs"
  ORCA_SPEAKS_LOGS="$build/orca-logs" "$root/tests/screenreader/orca-speaks.sh" "$build" |
    tee "$build/orca.log" || status=$?
  echo "$(sed -n 's/^spoken by \(Orca [0-9.]*\),.*/\1/p' "$build/orca.log") spoke the result after" \
    "each \"=\": $(sed -n 's/^the result was spoken //p' "$build/orca.log"); the error box:" \
    "$(sed -n 's/^the error box was read: //p' "$build/orca.log")" >"$figures/reader"
  [ "$status" -eq 0 ] || echo "what speech-dispatcher and Orca logged: $build/orca-logs/"
  return "$status"
}

stage_windows_here() {
  local dir="$root/build-windows" status=0
  if [ "$(host_release)" != 13 ]; then
    echo "the Windows build needs Debian 13's Qt tools and Wine: scripts/dev.sh windows runs it in a Debian 13 root"
    return 1
  fi
  "$root/scripts/build-qt-mingw.sh" >/dev/null
  preset_build windows
  # A failed suite still gets the search below: what it left running is part of its failure.
  preset_test windows-here windows "$dir" || status=$?
  # Nothing of Wine's outlives the suite in its prefixes (the build's, and the fresh
  # veltano-* ones of the installer tests and the benchmark): each one left is named, and fails
  # the stage.
  "$root/tests/windows/check-nothing-left.sh" \
    "$(sed -n 's/^VELTANO_WINEPREFIX:PATH=//p' "$dir/CMakeCache.txt")" || status=1
  [ "$status" -eq 0 ] || return "$status"
  # What the installer test saw, step by step.
  grep -E '^(ok|at [0-9]+ %|installer test passed)' "$dir/installer.log"
  echo "$(cat "$figures/windows-here") under $(wine --version); $(sed -n \
    's/^installer test passed: //p' "$dir/installer.log") installed, driven and uninstalled" \
    >"$figures/windows-here"
}

host_release() { sed -n 's/^VERSION_ID="\?\([^"]*\)"\?$/\1/p' "$os_release"; }

# Ends a stage as skipped, REASON its figure. A stage skips only where another stage of the
# same run did its work; one that cannot do its work fails.
skip() {  # reason
  echo "$*" | tee "$figures/$stage"
  exit 77
}

# A stage of the Debian 13 root: the same dev.sh runs the stage there, on a copy of this work
# tree, and its figure becomes this stage's. On a Debian 13 machine the stage skips where the
# stage without the prefix ran in this run (its outcome counts), and runs here where it did not.
in_debian13() {  # stage-here stage-there
  local here=$1 there=$2 shared status=0
  if [ "$(host_release)" = 13 ]; then
    [ -z "${outcome[$there]:-}" ] || skip "this machine is Debian 13 itself: the $there stage ran on it"
    "stage_${there//-/_}"
    echo "Debian 13 (this machine): $(cat "$figures/$there")" >"$figures/$here"
    return 0
  fi
  shared=$(mktemp -d)
  "$root/scripts/lib/debian-root.sh" "$debian13" --bind "$shared:/run/figures" \
    --env VELTANO_FIGURES=/run/figures -- scripts/dev.sh only "$there" || status=$?
  if [ -f "$shared/$there" ]; then
    echo "Debian $(cat "$shared/release" 2>/dev/null): $(cat "$shared/$there")" >"$figures/$here"
  fi
  rm -rf "$shared"
  return "$status"
}
stage_debian13_format() { in_debian13 debian13-format format; }
stage_debian13_build() { in_debian13 debian13-build build; }
stage_debian13_unit() { in_debian13 debian13-unit unit; }
stage_debian13_sanitize() { in_debian13 debian13-sanitize sanitize; }
stage_debian13_reader() { in_debian13 debian13-reader reader; }
stage_windows() {
  if [ "$(host_release)" = 13 ]; then
    stage_windows_here
    mv "$figures/windows-here" "$figures/windows"
  else
    in_debian13 windows windows-here
  fi
}

# The source package, made here, built as Debian's builders build it: each release in a fresh
# root of its own from the minbase tarball, both at once, each with half the jobs.
stage_package() {
  local out="$root/build-package" dsc release status=0 pids=() jobs
  rm -rf "$out"
  mkdir -p "$out"
  dsc=$("$root/scripts/lib/source-package.sh" "$root" "$out/source") || return 1
  jobs=$(( ($(nproc) + 1) / 2 ))
  for release in bookworm "$debian13"; do
    "$root/scripts/lib/debian-root.sh" "$release" --fresh --bind "$out:/out" --env "JOBS=$jobs" \
      -- scripts/lib/package-build.sh "/out/source/$(basename "$dsc")" "/out/$release" \
      >"$out/$release.log" 2>&1 &
    pids+=($!)
  done
  for release in bookworm "$debian13"; do
    if ! wait "${pids[0]}"; then
      status=1
    fi
    pids=("${pids[@]:1}")
    echo "---- $release"
    cat "$out/$release.log"
  done
  [ "$status" -eq 0 ] || return 1
  # Each package on a machine with nothing installed: Debian 12's package installs on 12 and
  # 13, 13's (which depends on 13's libraries) on 13.
  local built on
  while read -r built on; do
    echo "---- the package built on $built, where no Qt is ($on)"
    "$root/tests/e2e/install-where-no-qt-is.sh" "$on" "$(ls "$out/$built"/veltano_*_amd64.deb)" \
      </dev/null || status=1
  done <<<"bookworm bookworm
bookworm $debian13
$debian13 $debian13"
  [ "$status" -eq 0 ] || return 1
  echo "$(basename "$dsc" .dsc) built, tested, checked and autopkgtested on Debian" \
    "$(sed -n 's/^package-build: built and checked on Debian //p' "$out/bookworm.log") and" \
    "$(sed -n 's/^package-build: built and checked on Debian //p' "$out/$debian13.log");" \
    "installed where no Qt is" >"$figures/package"
}

stage_reproducible() {
  local work status=0
  work=$(mktemp -d "${TMPDIR:-/tmp}/veltano-reproducible.XXXXXX")
  # Not under an || : set -e would stop at nothing inside.
  set +e
  (set -e; reprotest_linux "$work"; reproducible_builds "$work" windows)
  status=$?
  set -e
  rm -rf "$work"
  [ "$status" -eq 0 ] || return "$status"
  echo "reprotest: the source package's two builds give the same .debs; two builds give the" \
    "same veltano.exe, installer and portable zip" >"$figures/reproducible"
}

# Runs a stage's function with stage_limit seconds to end in, in a process group of its own
# that a stop takes whole (and a stop of the caller too), reading nothing from standard input.
# A stage that does not end in time fails, its figure saying so.
with_limit() {  # figure-file function
  # In microseconds: SECONDS counts whole seconds from the shell's start, a second early at worst.
  local pid deadline=$((${EPOCHREALTIME/./} + stage_limit * 1000000)) status=0
  # The stage is looked at five times a second, not waited for with a limit beside it: `wait -n`
  # does not see a stage that ended before it began, once bash has reported it (a stage a
  # signal ended at once: the runner waited for the limit), and a watchdog subshell now and
  # then left its sleep behind holding the pipe to tee. This shell reaps its children as they
  # end, so kill -0 fails once the stage has ended; `wait` then gives its status. All of it with
  # this shell's standard error elsewhere, the stage's kept (3): bash's own line for a job a
  # signal ended, which it writes at whichever command comes next, goes; the figure says it.
  {
    set -m
    "$2" </dev/null 2>&3 3>&- &
    pid=$!
    set +m
    trap 'kill -TERM -- -"$pid" 2>/dev/null' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    while kill -0 "$pid"; do
      if [ "${EPOCHREALTIME/./}" -ge "$deadline" ]; then
        echo "no end after $stage_limit s: stopped" | tee "$1"
        kill -TERM -- -"$pid" || true
        # Ten seconds to end on a TERM, then a KILL.
        for _ in $(seq 100); do
          kill -0 "$pid" || break
          sleep 0.1
        done
        kill -KILL -- -"$pid" || true
        break
      fi
      sleep 0.2
    done
    wait "$pid" || status=$?
  } 3>&2 2>/dev/null
  trap - EXIT INT TERM
  return "$status"
}

# Runs the stages in turn, each in a subshell of its own with set -e, and ends with a line per
# stage: passed, FAILED or skipped, its time, its figure (for a failure, its last words and its
# log), and "N passed, N failed" (", N skipped" where some skipped). A skip fails nothing, CI=true
# included: a stage skips only where another stage of the run did its work. `only` prints no
# summary: the runner that called it prints one.
run_stages() {  # stage...
  local stages=("$@") passed=0 failed=0 skipped=0 i=0 stage start status width=9 figure
  local -A outcome seconds
  figures=${VELTANO_FIGURES:-$(mktemp -d)}
  mkdir -p "$figures" "$logs"
  host_release >"$figures/release"
  for stage in "${stages[@]}"; do
    [ "${#stage}" -le "$width" ] || width=${#stage}
  done
  for stage in "${stages[@]}"; do
    i=$((i + 1))
    echo
    echo "==== [$i/${#stages[@]}] $stage: ${stage_what[$stage]//$'\n'  / }"
    start=$SECONDS
    rm -f "$figures/$stage"
    # Not as the condition of an if or an &&: bash ignores set -e in what such a test runs, and
    # a stage would go on past a failure of its own.
    set +e
    (set -euo pipefail; with_limit "$figures/$stage" "stage_${stage//-/_}") 2>&1 |
      tee "$logs/$stage.log"
    status=${PIPESTATUS[0]}
    set -e
    if [ "$status" -eq 0 ]; then
      outcome[$stage]=passed
      passed=$((passed + 1))
    elif [ "$status" -eq 77 ]; then
      outcome[$stage]=skipped
      skipped=$((skipped + 1))
    else
      outcome[$stage]=FAILED
      failed=$((failed + 1))
      # A stage that failed before it had a figure: its last words, or its status where it said
      # nothing (grep finding no line must not end dev.sh before its summary).
      [ -s "$figures/$stage" ] ||
        { grep -av '^[[:space:]]*$' "$logs/$stage.log" ||
          echo "ended with $status, saying nothing"; } | tail -n 1 | cut -c1-100 >"$figures/$stage"
      [ "$status" -le 128 ] ||
        sed -i "s/\$/ (ended by SIG$(kill -l "$status"))/" "$figures/$stage"
    fi
    seconds[$stage]=$((SECONDS - start))
  done
  if [ "$summary" = no ]; then
    [ "$failed" -eq 0 ]
    return
  fi
  echo
  echo "==== summary"
  for stage in "${stages[@]}"; do
    figure=$(cat "$figures/$stage" 2>/dev/null || true)
    if [ "${outcome[$stage]}" = FAILED ]; then
      figure="$figure (log: ${logs#"$root"/}/$stage.log)"
    fi
    printf "%-${width}s %-6s %5d s  %s\n" "$stage" "${outcome[$stage]}" "${seconds[$stage]}" \
      "$figure"
  done
  echo "$passed passed, $failed failed$([ "$skipped" -eq 0 ] || echo ", $skipped skipped")"
  [ -n "${VELTANO_FIGURES:-}" ] || rm -rf "$figures"
  [ "$failed" -eq 0 ]
}

# Takes away what the builds made: the build folders, dist/ and the cache (Qt for Windows, the
# Wine prefixes, the Debian roots); with --packages also the packages this script installed.
clean() {  # [--packages]
  local folder mount
  # A root of a run that was killed may still have the machine's /dev or /proc mounted inside.
  awk -v dir="$cache/" 'index($2, dir) == 1 { print $2 }' /proc/mounts | sort -r |
    while read -r mount; do umount -l "$mount"; done
  for folder in "$root"/build "$root"/build-* "$root/dist" "$cache"; do
    [ -e "$folder" ] || continue
    say "removing $folder ($(du -sh "$folder" 2>/dev/null | cut -f1))"
    if [ "$folder" = "$cache" ]; then
      # The record of the installed packages stays until they go.
      find "$cache" -mindepth 1 -maxdepth 1 ! -name "$(basename "$packages_record")" \
        ! -name "$(basename "$architectures_record")" -exec rm -rf --one-file-system {} +
    else
      rm -rf --one-file-system "$folder"
    fi
  done
  if [ "${1:-}" = --packages ]; then
    remove_installed
    rmdir "$cache" 2>/dev/null || true
  elif [ -s "$packages_record" ]; then
    say "the $(sort -u "$packages_record" | wc -l) packages that dev.sh installed stay;" \
      "scripts/dev.sh clean --packages removes them"
  fi
}

packages_of() {  # stage... -> what they install, each once
  local stage
  for stage in "$@"; do
    # shellcheck disable=SC2086  # the list splits into its package names
    printf '%s\n' ${stage_needs[$stage]}
  done | awk '!seen[$0]++' | tr '\n' ' '
}

install_for() {  # purpose stage...
  local purpose=$1 packages
  shift
  read -ra packages <<<"$(packages_of "$@")"
  install_missing "$purpose" "${packages[@]}"
}

usage() {
  echo "usage: $0 run|test|setup|release|bench|stages|clean [--packages]|STAGE [ctest options for unit]" >&2
  echo "stages: ${test_stages[*]}" >&2
  exit 2
}

# The runner's own tests (tests/scripts/) name a file here that adds stand-in stages.
# shellcheck source=/dev/null
[ -z "${VELTANO_STAGES:-}" ] || . "$VELTANO_STAGES"

ctest_arguments=()
figures=""
summary=yes
command=${1:-}
[ $# -gt 0 ] && shift
# shellcheck disable=SC2086  # the *_packages lists split into the package names
case $command in
  run)
    problem=$(display_problem)
    if [ -n "$problem" ]; then
      say "there is no display to show Veltano on: $problem." >&2
      echo "Run it from a desktop session. Without one, this starts it on a headless X server" >&2
      echo "and saves a picture of it after 7 ÷ 2 in docs/screenshot.png:" >&2
      echo "  scripts/dev.sh build && scripts/make-screenshot.sh" >&2
      exit 1
    fi
    install_missing "building and running Veltano" $run_packages $suite_packages
    preset_build release --target veltano
    exec "$build/app/veltano" "$@"
    ;;
  test)
    install_for "building, running and testing Veltano" "${test_stages[@]}"
    run_stages "${test_stages[@]}"
    ;;
  setup)
    install_for "building, running and testing Veltano" "${test_stages[@]}"
    ;;
  only)
    # The stages named, without the one each needs before it: a Debian root's part of a stage.
    install_for "the $* stage" "$@"
    # Where the caller collects the figures, its runner prints the summary.
    [ -z "${VELTANO_FIGURES:-}" ] || summary=no
    run_stages "$@"
    ;;
  stages)
    for stage in "${test_stages[@]}"; do
      printf '%-18s %s\n' "$stage" "${stage_what[$stage]//$'\n'  / }"
    done
    ;;
  release)
    install_missing "making a release" $release_packages
    release
    ;;
  release-part)
    # What one of the release's builds needs, then that build: linux here, windows in the
    # Debian 13 root (scripts/lib/release.sh calls it there).
    case ${1:-} in
      windows) install_missing "the Windows half of a release" $windows_build_packages ;;
      linux) install_missing "the Linux half of a release" $release_packages ;;
    esac
    exec "$root/scripts/lib/build-release.sh" "$@"
    ;;
  bench)
    # strace: what a program reads at its start, which the cold start-up benchmark drops from
    # the page cache before each start.
    install_missing "building Veltano and its benchmarks" $run_packages $suite_packages \
      $x_packages openbox x11-apps xdotool xclip strace
    preset_build release
    "$build/bench/divide_bench"
    echo "start-up: bench/startup_bench.sh; first press: scripts/lib/with-x-session.sh --" \
      "build/bench/press_latency; pastes: bench/paste_bench.sh"
    ;;
  clean)
    clean "$@"
    ;;
  "" | -h | --help | help)
    usage
    ;;
  *)
    [ -n "${stage_what[$command]:-}" ] || usage
    # unit and reader run what the build stage builds; unit passes its arguments to ctest
    # (scripts/dev.sh unit -R tst_frmMain runs one suite).
    stages=("$command")
    [ -z "${stage_before[$command]}" ] || stages=("${stage_before[$command]}" "$command")
    [ "$command" = unit ] && ctest_arguments=("$@")
    install_for "the $command stage" "${stages[@]}"
    run_stages "${stages[@]}"
    ;;
esac
