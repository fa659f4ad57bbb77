# Everything the program needs in one folder: veltano.exe, Qt's DLLs and the two plugins it
# loads, Qt's Japanese texts, the compiler's runtime and a qt.conf that tells Qt to look there.
# Qt's DLLs stay separate files that a user may replace. `cpack -G NSIS` makes the installer
# from NSIS.template.in beside this file.
install(TARGETS veltano RUNTIME DESTINATION .)
set(shipped_dlls
  "${VELTANO_QT_PREFIX}/bin/Qt6Core.dll"
  "${VELTANO_QT_PREFIX}/bin/Qt6Gui.dll"
  "${VELTANO_QT_PREFIX}/bin/Qt6Widgets.dll"
  ${VELTANO_COMPILER_DLLS})
install(FILES ${shipped_dlls} DESTINATION .)
install(FILES "${VELTANO_QT_PREFIX}/plugins/platforms/qwindows.dll" DESTINATION platforms)
install(FILES "${VELTANO_QT_PREFIX}/plugins/styles/qmodernwindowsstyle.dll" DESTINATION styles)
install(FILES "${VELTANO_QT_PREFIX}/translations/qtbase_ja.qm" DESTINATION translations)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/qt.conf" DESTINATION .)
# The terms of what ships beside the program, as their own copyright files give them: Qt's
# under LGPL-3, the compiler's runtime under GPL-3 with its runtime exception, winpthreads'.
set(licence_files
  "${CMAKE_CURRENT_LIST_DIR}/licenses.txt=README.txt"
  "/usr/share/common-licenses/LGPL-3=LGPL-3.txt"
  "/usr/share/common-licenses/GPL-3=GPL-3.txt"
  "/usr/share/doc/libqt6core6t64/copyright=qt6-base-copyright.txt"
  "/usr/share/doc/gcc-mingw-w64-base/copyright=gcc-copyright.txt"
  "/usr/share/doc/mingw-w64-common/copyright=mingw-w64-copyright.txt")
set(licences "")
foreach(entry IN LISTS licence_files)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 name)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing; the installer ships it as licenses/${name}")
  endif()
  install(FILES "${source}" DESTINATION licenses RENAME "${name}")
  list(APPEND licences "licenses/${name}")
endforeach()

# What the uninstaller removes: exactly what was installed, in a fixed order. CPack's own
# list (CPACK_NSIS_DELETE_FILES) comes in the order the disk returns the staged files, and so
# would make two builds of one commit two different installers.
set(installed "${VELTANO_EXE_NAME}.exe" qt.conf platforms/qwindows.dll
    styles/qmodernwindowsstyle.dll translations/qtbase_ja.qm ${licences})
foreach(dll IN LISTS shipped_dlls)
  get_filename_component(name "${dll}" NAME)
  list(APPEND installed "${name}")
endforeach()
list(SORT installed)
set(delete "")
foreach(file IN LISTS installed)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND delete "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder licenses platforms styles translations)
  string(APPEND delete "  RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
set(CPACK_VELTANO_NSIS_DELETE "${delete}")
set(CPACK_VELTANO_EXE_NAME "${VELTANO_EXE_NAME}")

list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_GENERATOR "NSIS")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${VELTANO_TITLE}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${VELTANO_TITLE}")
set(CPACK_NSIS_PACKAGE_NAME "${VELTANO_TITLE}")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/icon/veltano.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/icon/veltano.ico")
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
