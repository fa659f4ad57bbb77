# The program, its desktop entry and its icon under the install prefix; `cpack -G DEB` in the
# build directory makes the Debian package.
include(GNUInstallDirs)

install(TARGETS veltano RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
configure_file(veltano.desktop.in "${CMAKE_CURRENT_BINARY_DIR}/${VELTANO_EXE_NAME}.desktop" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${VELTANO_EXE_NAME}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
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
configure_file(veltano.metainfo.xml.in
               "${CMAKE_CURRENT_BINARY_DIR}/org.veltano.Veltano.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/org.veltano.Veltano.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PROJECT_SOURCE_DIR}/resources/icon/veltano.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps"
        RENAME "${VELTANO_EXE_NAME}.png")

set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The face the program's texts are measured in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-horai-umefont")
# Qt's Japanese texts, and its Wayland platform so that a Wayland session runs it natively.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_GENERATOR "DEB")
