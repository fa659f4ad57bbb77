#!/usr/bin/env bash
# Sets up a Debian 12 machine for Veltano, builds it, and runs, tests or measures it.
#   scripts/dev.sh run     install what building and running need, build (Release), start it
#   scripts/dev.sh test    install what the tests need too, build, run every test stage headless
#   scripts/dev.sh bench   install what the benchmarks need, build, run the search benchmark
# The test command runs these stages in turn; each also runs alone:
#   scripts/dev.sh format    every C++ file as clang-format writes it
#   scripts/dev.sh build     the Release build with its tests (build/)
#   scripts/dev.sh fuzz      the libFuzzer target for a minute (clang, build-fuzz/)
#   scripts/dev.sh windows   the whole program and its suite for Windows, run under Wine, and
#                            its installer installed, driven and uninstalled (build-windows/)
#   scripts/dev.sh sanitize  the suite built with AddressSanitizer and UBSan (build-asan/)
#   scripts/dev.sh unit      the CTest suite of the Release build
#   scripts/dev.sh reader    the real Orca screen reader, speech captured, working the program
# Installing needs root: run as root, or as a user who may use sudo.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTANO_BUILD_DIR:-$root/build}"

# What each command needs, as Debian names it.
run_packages=(
  cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev
  qt6-translations-l10n  # Qt's Japanese texts: はい / いいえ
  fonts-horai-umefont    # Ume P Gothic, the face the windows are measured in
)
test_packages=(
  qt6-base-private-dev libx11-dev xvfb xauth x11-utils  # the suites and the X11 tests
  dpkg-dev file desktop-file-utils appstream             # the Debian package and its check
  clang libclang-rt-14-dev clang-format                  # fuzzing and the formatting check
  g++-mingw-w64-x86-64 wine wine64 fonts-wine nsis        # Windows: Qt, the program, Wine, NSIS
  weston qt6-wayland                                     # the Wayland tests
  orca speech-dispatcher at-spi2-core dbus openbox xdotool  # the screen reader run
)
bench_packages=(libx11-dev xvfb xauth x11-apps xdotool xclip openbox)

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

install_missing() {  # purpose packages...
  local purpose=$1
  shift
  local missing prefix log
  mapfile -t missing < <(missing_of "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  prefix=$(root_prefix "${missing[@]}") || exit 1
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
}

configure_and_build() {  # [cmake options...]; builds everything unless told a target
  local werror=OFF target=()
  [ "${CI:-}" = "true" ] && werror=ON
  if [ "${1:-}" = --target ]; then
    target=(--target "$2")
    shift 2
  fi
  # Status lines (the Qt packages' optional look-ups, "Could NOT find XKB" among them) mean
  # nothing here; warnings and errors still show.
  cmake -S "$root" -B "$build" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
    -DVELTANO_WERROR="$werror" "$@"
  cmake --build "$build" --parallel "${target[@]}"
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
ctest_figure() {  # log -> "N tests passed"
  sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests failed out of \([0-9]*\)$/\2 tests, \1 failed/p' "$1" |
    tail -n 1
}

stage_format() {
  # The formatting of .clang-format, checked and not applied; `clang-format -i` mends a file.
  git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run -Werror)
  echo "$(git -C "$root" ls-files '*.cpp' '*.h' | wc -l) C++ files as clang-format writes them" \
    >"$figures/format"
}

stage_build() {
  configure_and_build -DVELTANO_BUILD_TESTS=ON
  echo "Release build with its tests in build/" >"$figures/build"
}

stage_fuzz() {
  local dir="$root/build-fuzz" corpus status=0
  CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja --log-level=WARNING \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTANO_FUZZ=ON
  cmake --build "$dir" --target fuzz_divide --parallel
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  corpus=$(mktemp -d)
  "$dir/tests/fuzz/fuzz_divide" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -timeout=5 \
    -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "$root/tests/fuzz/corpus" \
    >"$dir/fuzz.log" 2>&1 || status=$?
  rm -rf "$corpus"
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$dir/fuzz.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$dir/fuzz.log"
    return "$status"
  fi
  sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s, no finding/p' \
    "$dir/fuzz.log" >"$figures/fuzz"
}

stage_windows() {
  local dir="$root/build-windows" qt werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  qt=$("$root/scripts/build-qt-mingw.sh")
  cmake -S "$root" -B "$dir" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=Release \
    -DVELTANO_WERROR="$werror" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_FIND_ROOT_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  cmake --build "$dir" --parallel
  "$root/tests/windows/run-windows-tests.sh" "$dir" | tee "$dir/suite.log"
  (cd "$dir" && cpack -G NSIS >/dev/null)
  "$root/tests/windows/test-installer.sh" "$dir" | tee "$dir/installer.log"
  echo "$(ctest_figure "$dir/suite.log") under Wine; $(sed -n 's/^installer test passed: //p' \
    "$dir/installer.log") installed, driven and uninstalled" >"$figures/windows"
}

stage_sanitize() {
  local dir="$root/build-asan"
  cmake -S "$root" -B "$dir" -G Ninja --log-level=WARNING -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTANO_SANITIZE=ON -DVELTANO_WERROR=ON
  cmake --build "$dir" --parallel
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" | tee "$dir/suite.log"
  echo "$(ctest_figure "$dir/suite.log") with AddressSanitizer, LeakSanitizer and UBSan" \
    >"$figures/sanitize"
}

stage_unit() {
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" | tee "$build/suite.log"
  echo "$(ctest_figure "$build/suite.log") in the Release build" >"$figures/unit"
}

stage_reader() {
  "$root/tests/screenreader/orca-speaks.sh" "$build" | tee "$build/orca.log"
  echo "Orca spoke the result after each \"=\": $(sed -n 's/^the result was spoken //p' \
    "$build/orca.log")" >"$figures/reader"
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

case "${1:-}" in
  run)
    problem=$(display_problem)
    if [ -n "$problem" ]; then
      say "there is no display to show Veltano on: $problem." >&2
      echo "Run it from a desktop session, or under a virtual X server:" >&2
      echo "  xvfb-run -a scripts/dev.sh run      (xvfb-run: Debian's xvfb package)" >&2
      exit 1
    fi
    install_missing "building and running Veltano" "${run_packages[@]}"
    configure_and_build --target veltano -DVELTANO_BUILD_TESTS=OFF
    exec "$build/app/veltano"
    ;;
  test)
    install_missing "building, running and testing Veltano" "${run_packages[@]}" "${test_packages[@]}"
    run_stages format build fuzz windows sanitize unit reader
    ;;
  format | build | fuzz | windows | sanitize | unit | reader)
    install_missing "building, running and testing Veltano" "${run_packages[@]}" "${test_packages[@]}"
    if [ "$1" = unit ] || [ "$1" = reader ]; then
      run_stages build "$1"
    else
      run_stages "$1"
    fi
    ;;
  bench)
    install_missing "building Veltano and its benchmarks" "${run_packages[@]}" "${bench_packages[@]}"
    configure_and_build
    "$build/bench/divide_bench"
    echo "start-up: bench/startup_bench.sh; first press: xvfb-run -a build/bench/press_latency;" \
      "pastes: bench/paste_bench.sh"
    ;;
  *)
    echo "usage: $0 run|test|bench|format|build|fuzz|windows|sanitize|unit|reader" >&2
    exit 2
    ;;
esac
