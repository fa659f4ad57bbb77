#!/usr/bin/env bash
# Sets up a Debian 12 machine for Veltano, builds it, and runs, tests or measures it.
#   scripts/dev.sh run     install what is missing, build (Release), start Veltano
#   scripts/dev.sh test    install what is missing, build, run the whole test suite headless
#   scripts/dev.sh bench   install what is missing, build, run the benchmarks
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTANO_BUILD_DIR:-$root/build}"

# What building, testing and looking at the program needs, as Debian names it.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n
  fonts-ipafont-gothic
  libx11-dev xvfb xauth x11-utils
  dpkg-dev file desktop-file-utils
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

case "${1:-}" in
  run)
    install_missing
    configure_and_build
    exec "$build/app/veltano"
    ;;
  test)
    install_missing
    configure_and_build
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
    ;;
  bench)
    install_missing
    configure_and_build
    "$build/bench/divide_bench"
    ;;
  *)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac
