# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# What a release of the Windows build holds besides the installer (packaging/windows): the
# one time of the release, the portable copy veltano-VERSION-win64.zip, and where each PE file
# that ships takes its times from. Included by WindowsPackage.cmake, whose lists it reads.

# The time of the release: SOURCE_DATE_EPOCH, which scripts/lib/build-release.sh sets to the
# commit's; a build without it takes the time of the last commit, or of the version file in a
# source tree without git.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(release_time "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                  OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR release_time STREQUAL "")
    file(TIMESTAMP "${PROJECT_SOURCE_DIR}/resources/VersionInfo.cmake" release_time "%s" UTC)
  endif()
endif()
set(VELTANO_RELEASE_TIME "${release_time}" CACHE INTERNAL "The time of the release")

# In the default build: the installed folder's files, as the installer installs them, zipped.
set(package "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64")
set(VELTANO_PORTABLE_ZIP "${PROJECT_BINARY_DIR}/${package}.zip" CACHE INTERNAL "The portable copy")
add_custom_command(OUTPUT "${VELTANO_PORTABLE_ZIP}"
  COMMAND "${CMAKE_COMMAND}" "-DBUILD_DIR=${PROJECT_BINARY_DIR}" "-DZIP=${VELTANO_PORTABLE_ZIP}"
          "-DRELEASE_TIME=${VELTANO_RELEASE_TIME}" -P "${CMAKE_CURRENT_LIST_DIR}/PortableZip.cmake"
  DEPENDS veltano ${shipped_dlls} "${qt_platform}" "${qt_style}" "${qt_translation}"
          ${licence_sources} "${CMAKE_CURRENT_LIST_DIR}/qt.conf"
          "${CMAKE_CURRENT_LIST_DIR}/PortableZip.cmake"
          "${CMAKE_CURRENT_LIST_DIR}/StripKeepingTimes.cmake"
          "${PROJECT_SOURCE_DIR}/scripts/lib/sign-pe.py"
  COMMENT "Making the portable copy ${package}.zip"
  VERBATIM)
add_custom_target(portable_zip ALL DEPENDS "${VELTANO_PORTABLE_ZIP}")
# What CPack stages for makensis: what the installer carries.
set(VELTANO_INSTALLER_FILES "${PROJECT_BINARY_DIR}/_CPack_Packages/win64/NSIS/${package}"
    CACHE INTERNAL "What the installer carries")

# For tests/windows/check_release_times, which reads every time in them: veltano.exe, the
# release's time; Qt's DLLs, the time that Qt's build records for its source
# (scripts/build-qt-mingw.sh writes it); the compiler's runtime, the times of Debian's files;
# the installer, those of the NSIS stub it is made from.
set(times "# file\twhere its times come from (packaging/windows/WindowsRelease.cmake)\n")
string(APPEND times "${VELTANO_EXE_NAME}.exe\t${VELTANO_RELEASE_TIME}\n")
foreach(dll IN LISTS qt_dlls qt_platform qt_style)
  file(RELATIVE_PATH name "${VELTANO_QT_PREFIX}" "${dll}")
  string(REGEX REPLACE "^(bin|plugins)/" "" name "${name}")
  string(APPEND times "${name}\tfile:${VELTANO_QT_PREFIX}/.source-date-epoch\n")
endforeach()
foreach(dll IN LISTS VELTANO_COMPILER_DLLS)
  get_filename_component(name "${dll}" NAME)
  string(APPEND times "${name}\tpe:${dll}\n")
endforeach()
find_program(VELTANO_MAKENSIS makensis)
if(VELTANO_MAKENSIS)
  # The stub of a solid LZMA, 64-bit, Unicode installer, where this NSIS keeps its stubs.
  execute_process(COMMAND "${VELTANO_MAKENSIS}" -HDRINFO OUTPUT_VARIABLE nsis_info ERROR_QUIET)
  if(nsis_info MATCHES "NSISDIR=([^,\n]*)")
    string(APPEND times "${PROJECT_BINARY_DIR}/${package}.exe"
           "\tpe:${CMAKE_MATCH_1}/Stubs/lzma_solid-amd64-unicode\n")
  endif()
endif()
file(WRITE "${PROJECT_BINARY_DIR}/release-times.txt" "${times}")
