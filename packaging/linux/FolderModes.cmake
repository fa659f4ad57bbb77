# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Run by CPack after it has installed what the package holds into its staging folder: CPack
# makes the folders above the installed files (usr/, usr/share/, ...) with the caller's umask,
# and under 077 the package would hold folders that only root may enter. Every folder a package
# holds is 0755 in Debian.
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    file(CHMOD "${folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
