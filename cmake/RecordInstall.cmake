# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Run last by `cmake --install`: writes the files it installed to VELTANO_INSTALLED_FILES, one
# a line, for cmake/Uninstall.cmake. CPack's installs into its staging folder (its DESTDIR) are
# left out, and so are the other staging installs, which set VELTANO_STAGING (the Windows
# portable zip's).
if(NOT "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" MATCHES "/_CPack_Packages/"
   AND NOT DEFINED ENV{VELTANO_STAGING})
  list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" installed)
  file(WRITE "${VELTANO_INSTALLED_FILES}" "${installed}\n")
endif()
