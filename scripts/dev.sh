#!/usr/bin/env bash
# Sets up a Debian 12 machine for Veltano, builds it, and runs, tests or measures it.
#   scripts/dev.sh run     install what is missing, build (Release), start Veltano
#   scripts/dev.sh test    install what is missing, build, run the whole test suite headless
#   scripts/dev.sh bench   install what is missing, build, run the benchmarks
# The test command runs, in turn, what these run alone:
#   scripts/dev.sh unit      the CTest suite of the Release build
#   scripts/dev.sh sanitize  the same suite built with AddressSanitizer and UBSan (build-asan/)
#   scripts/dev.sh format    the formatting check: every C++ file as clang-format writes it
#   scripts/dev.sh fuzz      the libFuzzer target for a minute (clang, build-fuzz/)
#   scripts/dev.sh windows   the whole program built for Windows (build-windows/) and its suite
#                            run under Wine
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTANO_BUILD_DIR:-$root/build}"

# What building, testing and looking at the program needs, as Debian names it.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n
  fonts-horai-umefont
  libx11-dev libxcb1-dev xvfb xauth x11-utils
  dpkg-dev file desktop-file-utils
  clang libclang-rt-14-dev clang-format
  g++-mingw-w64-x86-64 wine wine64 fonts-wine nsis
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

configure_and_build() {
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTANO_WERROR="$werror"
  cmake --build "$build" --parallel
}

unit() {
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
}

sanitize() {
  local dir="$root/build-asan"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTANO_SANITIZE=ON \
    -DVELTANO_WERROR=ON
  cmake --build "$dir" --parallel
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
}

format() {
  # The formatting of .clang-format, checked and not applied; `clang-format -i` mends a file.
  git -C "$root" ls-files -z '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run -Werror)
  echo "format: $(git -C "$root" ls-files '*.cpp' '*.h' | wc -l) files as clang-format writes them"
}

fuzz() {
  local dir="$root/build-fuzz" corpus
  CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTANO_FUZZ=ON
  cmake --build "$dir" --target fuzz_divide --parallel
  corpus=$(mktemp -d)
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  local status=0
  "$dir/tests/fuzz/fuzz_divide" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -timeout=5 \
    -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "$root/tests/fuzz/corpus" \
    >"$dir/fuzz.log" 2>&1 || status=$?
  rm -rf "$corpus"
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$dir/fuzz.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$dir/fuzz.log"
  fi
  return "$status"
}

windows() {
  local dir="$root/build-windows" qt werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  qt=$("$root/scripts/build-qt-mingw.sh")
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTANO_WERROR="$werror" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_FIND_ROOT_PATH="$qt" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  cmake --build "$dir" --parallel
  "$root/tests/windows/run-windows-tests.sh" "$dir"
  (cd "$dir" && cpack -G NSIS >/dev/null)
  "$root/tests/windows/test-installer.sh" "$dir"
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build
    exec "$build/app/veltano"
    ;;
  test)
    install_missing
    format
    configure_and_build
    fuzz
    windows
    sanitize
    unit
    ;;
  unit|sanitize|fuzz|format)
    install_missing
    [ "$1" = unit ] && configure_and_build
    "$1"
    ;;
  windows)
    install_missing
    windows
    ;;
  bench)
    install_missing
    configure_and_build
    "$build/bench/divide_bench"
    ;;
  *)
    echo "usage: $0 run|test|bench|unit|sanitize|fuzz|format|windows" >&2
    exit 2
    ;;
esac
