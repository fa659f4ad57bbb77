# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Read by cpack before it packages: where VELTANO_SIGN_CERT and VELTANO_SIGN_KEY are set, the
# installer script includes the lines that have NSIS finish and sign the uninstaller and the
# installer (scripts/lib/sign-pe.py); without them it includes nothing.
if(NOT "$ENV{VELTANO_SIGN_CERT}" STREQUAL "" OR NOT "$ENV{VELTANO_SIGN_KEY}" STREQUAL "")
  set(CPACK_VELTANO_NSIS_FINISH "!include \"${CPACK_VELTANO_FINISH_FILE}\"")
else()
  set(CPACK_VELTANO_NSIS_FINISH "")
endif()
