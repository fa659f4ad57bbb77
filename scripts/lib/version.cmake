# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Prints the version of resources/VersionInfo.cmake, the one place it is written:
#   cmake -P scripts/lib/version.cmake
include("${CMAKE_CURRENT_LIST_DIR}/../../resources/VersionInfo.cmake")
message("${VELTANO_VERSION}")
