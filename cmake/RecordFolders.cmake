# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Run first by `cmake --install`: adds to VELTANO_MADE_FOLDERS the folders under the prefix that
# the install is about to make (those of VELTANO_DESTINATIONS, relative to the prefix, and the
# folders between them and the prefix that are not there yet), one a line, for
# cmake/Uninstall.cmake. What an earlier install from this build made and no uninstall has taken
# away stays listed. CPack's installs into its staging folder (its DESTDIR) are left out.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(prefix MATCHES "/_CPack_Packages/")
  return()
endif()
set(made "")
if(EXISTS "${VELTANO_MADE_FOLDERS}")
  file(STRINGS "${VELTANO_MADE_FOLDERS}" made)
endif()
foreach(destination IN LISTS VELTANO_DESTINATIONS)
  set(folder "${prefix}/${destination}")
  while(NOT folder STREQUAL prefix AND NOT IS_DIRECTORY "${folder}")
    list(APPEND made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" lines)
file(WRITE "${VELTANO_MADE_FOLDERS}" "${lines}\n")
