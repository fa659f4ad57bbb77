#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Stand-in for scripts/lib/debian-root.sh in the runner's tests: runs the command on this
# machine in the tree (or --tree), with each --bind's inside path replaced by its outside folder,
# the machine believed Debian 13 (STANDIN_DEBIAN13, an os-release file). `dev.sh release-part`
# becomes the build-release.sh it calls once Debian 13's packages are in.
set -euo pipefail
release=$1
shift
tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
binds=()
passed=()
while [ "$1" != -- ]; do
  case $1 in
    --tree) tree=$2; shift ;;
    --at) shift ;;
    --bind) binds+=("$2"); shift ;;
    --env) passed+=("$2"); shift ;;
  esac
  shift
done
shift
echo "stand-in root $release: $*"
outside() {  # path -> the machine's path for it
  local value=$1 bind
  for bind in "${binds[@]}"; do
    value=${value/#"${bind#*:}"/"${bind%%:*}"}
  done
  echo "$value"
}
command=()
for word in "$@"; do command+=("$(outside "$word")"); done
environment=()
for word in "${passed[@]}"; do environment+=("${word%%=*}=$(outside "${word#*=}")"); done
[ "${command[*]:0:2}" != "scripts/dev.sh release-part" ] ||
  command=(scripts/lib/build-release.sh "${command[@]:2}")
cd "$tree"
exec env STANDIN_OS_RELEASE="$STANDIN_DEBIAN13" "${environment[@]}" "${command[@]}"
