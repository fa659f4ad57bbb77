#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Stand-in for scripts/lib/reprotest.sh in the runner's tests: STANDIN_BUILDS=differ makes the
# two builds of the source package differ, as reprotest would report it; else they agree.
set -euo pipefail
[ -f "$1" ] || { echo "reprotest: no source package at $1"; exit 2; }
mkdir -p "$2"
if [ "$STANDIN_BUILDS" = differ ]; then
  echo "Reproduction failed"
  echo "reprotest: the two builds differ, or reprotest failed (1)"
  exit 1
fi
echo "Reproduction successful"
echo "reprotest: the two builds gave the same 2 .debs"
