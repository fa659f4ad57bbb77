# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The portable copy: the installed folder's files in a zip, made the same way every time.
# Members come in sorted order (C byte order, whatever the locale), each with the release's
# time and mode 644 whatever the umask, no directory entries and none of the extra fields that
# carry the builder's user and group or further times (zip -X), and DOS times read in UTC.
#   cmake -DBUILD_DIR=... -DZIP=... -DRELEASE_TIME=... -P PortableZip.cmake
find_program(ZIP_PROGRAM zip)
if(NOT ZIP_PROGRAM)
  message(FATAL_ERROR "zip (Debian's zip) is needed to make ${ZIP}")
endif()
set(stage "${ZIP}.stage")
file(REMOVE_RECURSE "${stage}")
# VELTANO_STAGING keeps this install out of the record that the uninstall target reads.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env VELTANO_STAGING=1
                        "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${stage}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
list(SORT members)
foreach(member IN LISTS members)
  file(CHMOD "${stage}/${member}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
execute_process(COMMAND touch -d "@${RELEASE_TIME}" ${members}
                WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
list(JOIN members "\n" listing)
file(WRITE "${stage}.list" "${listing}\n")
file(REMOVE "${ZIP}.new")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC
                        "${ZIP_PROGRAM}" -X -D -9 -q "${ZIP}.new" -@
                INPUT_FILE "${stage}.list" WORKING_DIRECTORY "${stage}" COMMAND_ERROR_IS_FATAL ANY)
file(RENAME "${ZIP}.new" "${ZIP}")
file(REMOVE_RECURSE "${stage}" "${stage}.list")
