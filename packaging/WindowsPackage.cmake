# Everything the program needs in one folder: veltano.exe, Qt's DLLs and the two plugins it
# loads, Qt's Japanese texts, the compiler's runtime and a qt.conf that tells Qt to look there.
# Qt's DLLs stay separate files that a user may replace. `cpack -G NSIS` makes the installer.
install(TARGETS veltano RUNTIME DESTINATION .)
install(FILES
  "${VELTANO_QT_PREFIX}/bin/Qt6Core.dll"
  "${VELTANO_QT_PREFIX}/bin/Qt6Gui.dll"
  "${VELTANO_QT_PREFIX}/bin/Qt6Widgets.dll"
  ${VELTANO_COMPILER_DLLS}
  DESTINATION .)
install(FILES "${VELTANO_QT_PREFIX}/plugins/platforms/qwindows.dll" DESTINATION platforms)
install(FILES "${VELTANO_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll" DESTINATION styles)
install(FILES "${VELTANO_QT_PREFIX}/translations/qtbase_ja.qm" DESTINATION translations)
install(FILES qt.conf DESTINATION .)

set(CPACK_GENERATOR "NSIS")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${VELTANO_TITLE}")
set(CPACK_NSIS_PACKAGE_NAME "${VELTANO_TITLE}")
set(CPACK_NSIS_DISPLAY_NAME "${VELTANO_TITLE}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_EXECUTABLES "${VELTANO_EXE_NAME};${VELTANO_TITLE}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "${VELTANO_EXE_NAME}.exe")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/icon/veltano.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/icon/veltano.ico")
# A 64-bit installer and uninstaller for a 64-bit program: they write where the program is
# looked for (Program Files, the 64-bit registry), and Wine runs them without its 32-bit part.
set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")

# The compiler's runtime and Qt carry their debugging sections (libstdc++ alone is 23 MB with
# them): what is installed is stripped.
install(CODE "
  file(GLOB_RECURSE binaries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\"
                             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.exe\")
  foreach(binary IN LISTS binaries)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
")
