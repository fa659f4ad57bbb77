# What a release of the Windows build holds besides the installer (packaging/windows): the
# one time of the release and the portable copy veltano-VERSION-win64.zip. Included by
# WindowsPackage.cmake, whose lists it reads.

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
  COMMENT "Making the portable copy ${package}.zip"
  VERBATIM)
add_custom_target(portable_zip ALL DEPENDS "${VELTANO_PORTABLE_ZIP}")
