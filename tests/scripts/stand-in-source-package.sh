#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Stand-in for scripts/lib/source-package.sh in the runner's tests: a .dsc of a line, its path
# printed as the real script prints it.
set -euo pipefail
mkdir -p "$2"
echo "source of $(git -C "$1" rev-parse --short HEAD)" >"$2/veltano_1.1.0-1.dsc"
echo "$(cd "$2" && pwd)/veltano_1.1.0-1.dsc"
