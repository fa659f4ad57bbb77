# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The program, its desktop entry, icon, metainfo and manual pages under the install prefix, as
# `cmake --install` and the Debian package's dh_auto_install put them.
include(GNUInstallDirs)

# Where the files go, relative to the prefix. Before it installs anything, `cmake --install`
# notes which of these folders (and of those between them and the prefix) it is about to make,
# so that the uninstall target takes away what it made and nothing else.
set(applications "${CMAKE_INSTALL_DATADIR}/applications")
set(metainfo "${CMAKE_INSTALL_DATADIR}/metainfo")
set(icons "${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps")
set(man "${CMAKE_INSTALL_MANDIR}/man1")
set(japanese_man "${CMAKE_INSTALL_MANDIR}/ja/man1")
set(docs "${CMAKE_INSTALL_DATADIR}/doc/${VELTANO_EXE_NAME}")
set(destinations "${CMAKE_INSTALL_BINDIR}" "${applications}" "${metainfo}" "${icons}" "${man}"
                 "${japanese_man}" "${docs}")
install(CODE "set(VELTANO_MADE_FOLDERS \"${VELTANO_INSTALLED_FOLDERS}\")
              set(VELTANO_DESTINATIONS \"${destinations}\")")
install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/RecordFolders.cmake")

install(TARGETS veltano RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/veltano.desktop.in" "${CMAKE_CURRENT_BINARY_DIR}/${VELTANO_EXE_NAME}.desktop" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${VELTANO_EXE_NAME}.desktop"
        DESTINATION "${applications}")
# What software centres show of it: AppStream metainfo, named after its component id. A
# software centre fetches the screenshot from a public address, which the project gives here
# once it has one (docs/screenshot.png is the picture; scripts/make-screenshot.sh makes it).
set(VELTANO_SCREENSHOT_URL "" CACHE STRING "Public address of docs/screenshot.png, for the metainfo")
set(VELTANO_SCREENSHOTS "")
if(VELTANO_SCREENSHOT_URL)
  set(VELTANO_SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>7 ÷ 2 = 3...1</caption>
      <image>${VELTANO_SCREENSHOT_URL}</image>
    </screenshot>
  </screenshots>")
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/veltano.metainfo.xml.in"
               "${CMAKE_CURRENT_BINARY_DIR}/org.veltano.Veltano.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/org.veltano.Veltano.metainfo.xml"
        DESTINATION "${metainfo}")
install(FILES "${PROJECT_SOURCE_DIR}/resources/icon/veltano.png"
        DESTINATION "${icons}"
        RENAME "${VELTANO_EXE_NAME}.png")

# The manual pages, in English and Japanese, and the package's copyright and changelog, each
# compressed as Debian keeps them (gzip -9n: no name and no time in the file).
function(veltano_gzip source destination rename)
  get_filename_component(name "${source}" NAME)
  set(compressed "${CMAKE_CURRENT_BINARY_DIR}/gz/${destination}/${rename}.gz")
  add_custom_command(OUTPUT "${compressed}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/gz/${destination}"
    COMMAND gzip -9n -c "${source}" > "${compressed}"
    DEPENDS "${source}" VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY veltano_compressed "${compressed}")
  install(FILES "${compressed}" DESTINATION "${destination}")
endfunction()
configure_file("${CMAKE_CURRENT_LIST_DIR}/veltano.1.in" "${CMAKE_CURRENT_BINARY_DIR}/veltano.1" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/veltano.ja.1.in" "${CMAKE_CURRENT_BINARY_DIR}/veltano.ja.1" @ONLY)
veltano_gzip("${CMAKE_CURRENT_BINARY_DIR}/veltano.1" "${man}" "${VELTANO_EXE_NAME}.1")
veltano_gzip("${CMAKE_CURRENT_BINARY_DIR}/veltano.ja.1" "${japanese_man}" "${VELTANO_EXE_NAME}.1")
# A Debian package build installs both with dh (debian/rules turns this off).
option(VELTANO_PACKAGE_DOCS "Install the copyright file and the changelog" ON)
if(VELTANO_PACKAGE_DOCS)
  veltano_gzip("${CMAKE_CURRENT_LIST_DIR}/changelog" "${docs}" changelog)
  install(FILES "${PROJECT_SOURCE_DIR}/debian/copyright" DESTINATION "${docs}")
endif()
get_property(compressed DIRECTORY PROPERTY veltano_compressed)
add_custom_target(compressed_docs ALL DEPENDS ${compressed})
# The changelog's newest entry is of this version.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/changelog" newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^${VELTANO_EXE_NAME} \\(${VELTANO_VERSION}\\) ")
  message(FATAL_ERROR "packaging/linux/changelog begins with '${newest}', not with version "
                      "${VELTANO_VERSION} of resources/VersionInfo.cmake")
endif()
