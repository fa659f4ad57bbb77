# The program, its desktop entry and its icon under the install prefix; `cpack -G DEB` in the
# build directory makes the Debian package.
include(GNUInstallDirs)

install(TARGETS veltano RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
configure_file(veltano.desktop.in "${CMAKE_CURRENT_BINARY_DIR}/${VELTANO_EXE_NAME}.desktop" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${VELTANO_EXE_NAME}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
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
