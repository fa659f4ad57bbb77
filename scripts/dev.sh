#!/usr/bin/env bash
# Sets up a Debian 12 machine for Veltano, builds it, and runs, tests or measures it. Builds go
# through the presets of CMakePresets.json.
#   scripts/dev.sh run     install what building and running need, build (Release), start it
#   scripts/dev.sh test    install what the tests need too, build, run every test stage headless
#   scripts/dev.sh bench   install what the benchmarks need, build, run the search benchmark
# The test command runs these stages in turn; each also runs alone, installing only what it
# needs:
#   scripts/dev.sh format    every C++ file as clang-format writes it, no test row hidden
#   scripts/dev.sh build     the Release build with its tests (preset release, build/)
#   scripts/dev.sh fuzz      the libFuzzer target for a minute (preset fuzz, build-fuzz/)
#   scripts/dev.sh windows   the whole program and its suite for Windows, run under Wine, and
#                            its installer installed, driven and uninstalled (preset windows,
#                            build-windows/)
#   scripts/dev.sh sanitize  the suite with AddressSanitizer and UBSan (preset sanitize)
#   scripts/dev.sh unit [ctest options]  the CTest suite of the Release build
#   scripts/dev.sh reader    the real Orca screen reader, speech captured, working the program
#   scripts/dev.sh reproducible  two builds of the last commit ship the same bytes
# And the release:
#   scripts/dev.sh release   the last commit, built twice and compared, into dist/ with its
#                            source archive and SHA256SUMS
# And to undo it all:
#   scripts/dev.sh clean [--packages]  the build folders, dist/ and the cache (~/.cache/veltano);
#                            with --packages also the Debian packages this script installed
# Installing needs root: run as root, or as a user who may use sudo.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"  # the release preset's
# What the builds keep outside the tree: Qt for Windows, the Wine prefixes, the fresh Debian
# root of the package test; and the list of the packages this script installed.
cache="${VELTANO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltano}"
installed_record="$cache/packages-installed.txt"

# What each command and stage needs, as Debian names it.
run_packages=(
  cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev
  qt6-translations-l10n  # Qt's Japanese texts: はい / いいえ
  fonts-horai-umefont    # Ume P Gothic, the face the windows are measured in
)
suite_packages=(qt6-base-private-dev libx11-dev)     # what the tests are built with
format_packages=(git clang-format)
fuzz_packages=(cmake ninja-build g++ clang libclang-rt-14-dev)
# Qt for Windows is built from Debian's source with the host's Qt tools (dpkg-dev unpacks it);
# Wine with its 32-bit half, as every Windows x64 has it, and NSIS for the installer. Wine
# takes Ume P Gothic, the face the Windows program falls back to, from the machine's fonts.
windows_packages=(
  cmake ninja-build qt6-base-dev qt6-translations-l10n dpkg-dev
  g++-mingw-w64-x86-64 wine wine64 wine32:i386 fonts-wine nsis xvfb x11-utils
  fonts-horai-umefont
)
unit_packages=(
  xvfb x11-utils                                  # the tests of the built program
  weston qt6-wayland                              # the Wayland tests
  qt6-gtk-platformtheme                           # the readability tests under GNOME's colours
  dpkg-dev file desktop-file-utils appstream      # the Debian package and its check:
  lintian devscripts man-db mandoc debootstrap    #   lintian, hardening, manual, fresh root
)
reader_packages=(xvfb x11-utils openbox orca speech-dispatcher at-spi2-core dbus xdotool)
# A release: the Debian package (dpkg-dev, file) and the Windows installer.
release_packages=(
  git cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev dpkg-dev file
  qt6-translations-l10n g++-mingw-w64-x86-64 nsis
)
bench_packages=(xvfb x11-utils openbox x11-apps xdotool xclip)

say() { echo "dev.sh: $*"; }

missing_of() {  # packages... -> those not installed
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# How apt-get is run as root here: directly, or through sudo; stops with the exact command to
# run when neither can be.
root_prefix() {  # missing packages...
  local reason
  if [ "$(id -u)" -eq 0 ]; then
    return 0
  fi
  if ! command -v sudo >/dev/null; then
    reason="you are not root and sudo is not installed"
  elif sudo -n true 2>/dev/null; then
    echo sudo
    return 0
  elif ! id -nG | tr ' ' '\n' | grep -qxE 'sudo|admin'; then
    reason="you are not root, and not in the sudo group (if sudo lets you in all the same, run the line below with sudo)"
  elif [ -t 0 ]; then
    say "installing needs root; sudo asks for your password" >&2
    if sudo -v; then
      echo sudo
      return 0
    fi
    reason="sudo did not let you in"
  else
    reason="sudo needs a password and there is no terminal to ask for it"
  fi
  {
    say "cannot install what is missing: $reason."
    echo "As root, run:"
    echo "  apt-get update && apt-get install --no-install-recommends $*"
    echo "then run this command again."
  } >&2
  exit 1
}

# Prints what apt would install for the missing packages, and about how much.
describe_install() {  # purpose missing packages...
  local purpose=$1
  shift
  local all
  all=$(apt-get -s install --no-install-recommends "$@" 2>/dev/null | awk '/^Inst /{print $2}')
  # shellcheck disable=SC2086
  apt-cache show --no-all-versions $all 2>/dev/null | awk -v count="$(wc -w <<<"$all")" \
    -v purpose="$purpose" '
      /^Size:/ { download += $2 } /^Installed-Size:/ { disk += $2 }
      END { printf "dev.sh: installing %d packages for %s: about %.1f MB to download, %.1f MB on disk\n",
                   count, purpose, download / 1e6, disk / 1024 }'
  echo "  asked for: $*"
}

# Debian installs packages of another architecture (Wine's 32-bit half, wine32:i386) only once
# dpkg knows that architecture.
needs_foreign_architecture() {  # packages... -> the architectures dpkg does not know yet
  local p arch
  for p in "$@"; do
    [[ "$p" == *:* ]] || continue
    arch=${p##*:}
    [ "$arch" = "$(dpkg --print-architecture)" ] && continue
    dpkg --print-foreign-architectures | grep -qx "$arch" || echo "$arch"
  done | sort -u
}

install_missing() {  # purpose packages...
  local purpose=$1
  shift
  local missing prefix log arch
  mapfile -t missing < <(missing_of "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  prefix=$(root_prefix "${missing[@]}") || exit 1
  for arch in $(needs_foreign_architecture "${missing[@]}"); do
    say "adding Debian's $arch architecture (dpkg --add-architecture $arch) for" \
      "$(printf '%s\n' "${missing[@]}" | grep ":$arch\$" | tr '\n' ' ')"
    $prefix dpkg --add-architecture "$arch"
  done
  $prefix apt-get update -qq
  describe_install "$purpose" "${missing[@]}"
  log=$(mktemp)
  if ! $prefix env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
      --no-install-recommends "${missing[@]}" >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
  # Only what was missing: scripts/dev.sh clean --packages takes away these, and no more.
  mkdir -p "$cache"
  printf '%s\n' "${missing[@]}" >>"$installed_record"
}

# Takes away what the builds made: the build folders, dist/ and the cache; with --packages
# also the packages this script installed (and what apt installed along with them).
clean() {  # [--packages]
  local folder packages=()
  for folder in "$root"/build "$root"/build-* "$root/dist" "$cache"; do
    [ -e "$folder" ] || continue
    say "removing $folder ($(du -sh "$folder" 2>/dev/null | cut -f1))"
    if [ "$folder" = "$cache" ] && [ -f "$installed_record" ]; then
      mapfile -t packages < <(sort -u "$installed_record")
    fi
    rm -rf "$folder"
  done
  if [ ${#packages[@]} -eq 0 ]; then
    return 0
  fi
  if [ "${1:-}" != --packages ]; then
    # The record goes with the cache; it is written out again so that it is not lost.
    mkdir -p "$cache"
    printf '%s\n' "${packages[@]}" >"$installed_record"
    say "${#packages[@]} packages that dev.sh installed stay; scripts/dev.sh clean --packages removes them:"
    echo "  apt-get purge ${packages[*]} && apt-get autoremove --purge"
    return 0
  fi
  local prefix
  prefix=$(root_prefix "${packages[@]}") || exit 1
  $prefix apt-get purge -y -qq "${packages[@]}"
  $prefix apt-get autoremove --purge -y -qq
  if ! dpkg-query -W -f='${Package}:${Architecture}\n' 2>/dev/null | grep -q ':i386$'; then
    $prefix dpkg --remove-architecture i386 2>/dev/null || true
  fi
  say "removed ${#packages[@]} packages and what apt had installed along with them"
}

# The packages each stage needs.
stage_packages() {  # stage
  case $1 in
    format) echo "${format_packages[@]}" ;;
    build) echo "${run_packages[@]}" "${suite_packages[@]}" ;;
    fuzz) echo "${fuzz_packages[@]}" ;;
    windows) echo "${windows_packages[@]}" ;;
    sanitize | unit) echo "${run_packages[@]}" "${suite_packages[@]}" "${unit_packages[@]}" ;;
    reader) echo "${run_packages[@]}" "${suite_packages[@]}" "${reader_packages[@]}" ;;
    reproducible) echo "${release_packages[@]}" ;;
  esac
}

install_stages() {  # purpose stage...
  local purpose=$1 stage packages=() more
  shift
  for stage in "$@"; do
    read -ra more <<<"$(stage_packages "$stage")"
    packages+=("${more[@]}")
  done
  install_missing "$purpose" "${packages[@]}"
}

# Configures and builds with a preset of CMakePresets.json; the presets decide everything,
# -Werror included (on where CI=true).
preset_build() {  # preset [build options...]
  local preset=$1
  shift
  # Status lines (the Qt packages' optional look-ups, "Could NOT find XKB" among them) mean
  # nothing here; warnings and errors still show.
  cmake --preset "$preset" --log-level=WARNING -S "$root" >/dev/null
  cmake --build --preset "$preset" "$@"
}

preset_test() {  # preset [ctest options...]
  local preset=$1
  shift
  (cd "$root" && ctest --preset "$preset" --parallel "$(nproc)" "$@")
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

# Test stages. Each writes the line the summary shows for it to $figures/<stage>.
figures=""
ctest_figure() {  # log -> "N tests, M failed"
  sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\2 tests, \1 failed/p' "$1" |
    tail -n 1
}

# A test row behind a comment never runs, and nothing else notices: a formatter that joins
# lines puts a row behind the comment of the row before it.
hidden_test_rows() {
  git -C "$root" grep -nE '//.*(QTest::newRow|QTest::addRow|addRow\()' -- 'tests/*' || true
}

stage_format() {
  # The formatting of .clang-format, checked and not applied; `clang-format -i` mends a file.
  git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run -Werror)
  local hidden
  hidden=$(hidden_test_rows)
  if [ -n "$hidden" ]; then
    echo "test rows behind a comment, which never run:"
    echo "$hidden"
    return 1
  fi
  echo "$(git -C "$root" ls-files '*.cpp' '*.h' | wc -l) C++ files as clang-format writes them," \
    "no test row behind a comment" >"$figures/format"
}

stage_build() {
  preset_build release
  echo "Release build with its tests in build/" >"$figures/build"
}

stage_fuzz() {
  local log="$root/build-fuzz/tests/fuzz/fuzz.log"
  preset_build fuzz
  preset_test fuzz
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
  sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s, no finding/p' "$log" \
    >"$figures/fuzz"
}

stage_windows() {
  local dir="$root/build-windows"
  "$root/scripts/build-qt-mingw.sh" >/dev/null
  preset_build windows
  preset_test windows | tee "$dir/suite.log"
  # What the installer test saw, step by step.
  grep -E '^(ok|at [0-9]+ %|installer test passed)' "$dir/installer.log"
  echo "$(ctest_figure "$dir/suite.log") under Wine; $(sed -n 's/^installer test passed: //p' \
    "$dir/installer.log") installed, driven and uninstalled" >"$figures/windows"
}

stage_sanitize() {
  local dir="$root/build-asan"
  preset_build sanitize
  preset_test sanitize | tee "$dir/suite.log"
  echo "$(ctest_figure "$dir/suite.log") with AddressSanitizer, LeakSanitizer and UBSan" \
    >"$figures/sanitize"
}

stage_unit() {
  preset_test release "${ctest_arguments[@]}" | tee "$build/suite.log"
  echo "$(ctest_figure "$build/suite.log") in the Release build" >"$figures/unit"
}

stage_reader() {
  "$root/tests/screenreader/orca-speaks.sh" "$build" | tee "$build/orca.log"
  echo "Orca spoke the result after each \"=\": $(sed -n 's/^the result was spoken //p' \
    "$build/orca.log")" >"$figures/reader"
}

# Two builds of the last commit, each from a clean clone in a folder of its own, the second
# seconds later with another umask and time zone: what a release ships must come out the same
# bytes. Leaves each build's files in WORK/first and WORK/second.
two_release_builds() {  # work
  local work=$1 build
  for build in first second; do
    git clone -q "$root" "$work/$build-clone-$RANDOM/veltano"
  done
  (umask 022; "$root/scripts/lib/build-release.sh" "$work"/first-clone-*/veltano "$work/first")
  sleep 2
  (umask 077; TZ=Asia/Tokyo "$root/scripts/lib/build-release.sh" "$work"/second-clone-*/veltano \
    "$work/second")
}

shipped_sums() {  # folder -> SHA256SUMS lines of what a release ships
  (cd "$1" && sha256sum veltano_*_amd64.deb veltano.exe veltano-*-win64.exe)
}

# Builds twice, shows both builds' sums, and fails when they differ.
reproducible_builds() {  # work
  local work=$1
  two_release_builds "$work"
  echo "first build ($(ls -d "$work"/first-clone-*), umask 022, UTC):"
  shipped_sums "$work/first" | sed 's/^/  /'
  echo "second build ($(ls -d "$work"/second-clone-*), umask 077, Asia/Tokyo):"
  shipped_sums "$work/second" | sed 's/^/  /'
  if ! diff <(shipped_sums "$work/first") <(shipped_sums "$work/second") >/dev/null; then
    echo "the two builds differ"
    return 1
  fi
}

stage_reproducible() {
  local work status=0
  work=$(mktemp -d "${TMPDIR:-/tmp}/veltano-reproducible.XXXXXX")
  reproducible_builds "$work" || status=$?
  rm -rf "$work"
  [ "$status" -eq 0 ] || return "$status"
  echo "two builds give the same .deb, veltano.exe and installer" >"$figures/reproducible"
}

# A release of the last commit into dist/: built twice (refused if the two differ), with the
# source archive and SHA256SUMS. The version is the one of resources/VersionInfo.cmake.
release() {
  local version work dist="$root/dist"
  if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
    say "the work tree has changes that are not committed; a release is made of a commit." >&2
    exit 1
  fi
  version=$(cmake -P "$root/scripts/lib/version.cmake" 2>&1)
  work=$(mktemp -d "${TMPDIR:-/tmp}/veltano-release.XXXXXX")
  if ! reproducible_builds "$work"; then
    say "no release: two builds of the same commit differ (builds kept in $work)." >&2
    exit 1
  fi
  rm -rf "$dist"
  mkdir -p "$dist"
  cp "$work/first"/veltano_*_amd64.deb "$work/first"/veltano-*-win64.exe "$dist/"
  cp "$work/first/veltano.debug" "$dist/veltano-$version-amd64.debug"
  git -C "$root" archive --format=tar --prefix="veltano-$version/" HEAD | gzip -9n \
    >"$dist/veltano-$version.tar.gz"
  (cd "$dist" && sha256sum -- * >SHA256SUMS)
  rm -rf "$work"
  say "release $version of $(git -C "$root" rev-parse --short HEAD) in dist/:"
  (cd "$dist" && ls -l && cat SHA256SUMS)
}

run_stages() {  # stage...
  local stages=("$@") passed=0 failed=0 i=0 stage start
  local -A outcome seconds
  figures=$(mktemp -d)
  for stage in "${stages[@]}"; do
    i=$((i + 1))
    echo
    echo "==== [$i/${#stages[@]}] $stage"
    start=$SECONDS
    # Not as the condition of an if or an &&: bash ignores set -e in what such a test runs, and
    # a stage would go on past a failure of its own.
    set +e
    (set -euo pipefail; "stage_$stage")
    local status=$?
    set -e
    if [ "$status" -eq 0 ]; then
      outcome[$stage]=passed
      passed=$((passed + 1))
    else
      outcome[$stage]=FAILED
      failed=$((failed + 1))
    fi
    seconds[$stage]=$((SECONDS - start))
  done
  echo
  echo "==== summary"
  for stage in "${stages[@]}"; do
    printf '%-9s %-6s %5d s  %s\n' "$stage" "${outcome[$stage]}" "${seconds[$stage]}" \
      "$(cat "$figures/$stage" 2>/dev/null || true)"
  done
  echo "$passed passed, $failed failed"
  rm -rf "$figures"
  [ "$failed" -eq 0 ]
}

all_stages=(format build fuzz windows sanitize unit reader reproducible)
ctest_arguments=()
command=${1:-}
[ $# -gt 0 ] && shift
case $command in
  run)
    problem=$(display_problem)
    if [ -n "$problem" ]; then
      say "there is no display to show Veltano on: $problem." >&2
      echo "Run it from a desktop session. Without one, its end-to-end tests start it on a" >&2
      echo "headless X server of their own: scripts/dev.sh unit -R e2e_" >&2
      exit 1
    fi
    install_missing "building and running Veltano" "${run_packages[@]}" "${suite_packages[@]}"
    preset_build release --target veltano
    exec "$build/app/veltano" "$@"
    ;;
  test)
    install_stages "building, running and testing Veltano" "${all_stages[@]}"
    run_stages "${all_stages[@]}"
    ;;
  format | build | fuzz | windows | sanitize | unit | reader | reproducible)
    # unit and reader run what the build stage builds; unit passes its arguments to ctest
    # (scripts/dev.sh unit -R tst_frmMain runs one suite).
    stages=("$command")
    if [ "$command" = unit ] || [ "$command" = reader ]; then
      stages=(build "$command")
    fi
    [ "$command" = unit ] && ctest_arguments=("$@")
    install_stages "the $command stage" "${stages[@]}"
    run_stages "${stages[@]}"
    ;;
  release)
    install_missing "making a release" "${release_packages[@]}"
    release
    ;;
  clean)
    clean "$@"
    ;;
  bench)
    install_missing "building Veltano and its benchmarks" "${run_packages[@]}" \
      "${suite_packages[@]}" "${bench_packages[@]}"
    preset_build release
    "$build/bench/divide_bench"
    echo "start-up: bench/startup_bench.sh; first press: scripts/lib/with-x-session.sh --" \
      "build/bench/press_latency; pastes: bench/paste_bench.sh"
    ;;
  *)
    echo "usage: $0 run|test|release|bench|clean [--packages]|format|build|fuzz|windows|sanitize|unit|reader|reproducible" >&2
    exit 2
    ;;
esac
