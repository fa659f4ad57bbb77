# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Everything the program needs in one folder: veltano.exe, Qt's DLLs and the two plugins it
# loads, Qt's Japanese texts, the compiler's runtime and a qt.conf that tells Qt to look there.
# Qt's DLLs stay separate files that a user may replace. `cpack -G NSIS` makes the installer
# from NSIS.template.in beside this file; the portable_zip target (WindowsRelease.cmake) makes
# the same folder into a zip.
install(TARGETS veltano RUNTIME DESTINATION .)
set(qt_dlls
  "${VELTANO_QT_PREFIX}/bin/Qt6Core.dll"
  "${VELTANO_QT_PREFIX}/bin/Qt6Gui.dll"
  "${VELTANO_QT_PREFIX}/bin/Qt6Widgets.dll")
set(qt_platform "${VELTANO_QT_PREFIX}/plugins/platforms/qwindows.dll")
set(qt_style "${VELTANO_QT_PREFIX}/plugins/styles/qmodernwindowsstyle.dll")
set(qt_translation "${VELTANO_QT_PREFIX}/translations/qtbase_ja.qm")
set(shipped_dlls ${qt_dlls} ${VELTANO_COMPILER_DLLS})
install(FILES ${shipped_dlls} DESTINATION .)
install(FILES "${qt_platform}" DESTINATION platforms)
install(FILES "${qt_style}" DESTINATION styles)
install(FILES "${qt_translation}" DESTINATION translations)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/qt.conf" DESTINATION .)
# The terms of what ships: Veltano's own (MIT), and those of what ships beside it as their own
# copyright files give them: Qt's under LGPL-3, the compiler's runtime under GPL-3 with its
# runtime exception, winpthreads'.
set(licence_files
  "${CMAKE_CURRENT_LIST_DIR}/licenses.txt=README.txt"
  "${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt=MIT.txt"
  "/usr/share/common-licenses/LGPL-3=LGPL-3.txt"
  "/usr/share/common-licenses/GPL-3=GPL-3.txt"
  "/usr/share/doc/libqt6core6t64/copyright=qt6-base-copyright.txt"
  "/usr/share/doc/gcc-mingw-w64-base/copyright=gcc-copyright.txt"
  "/usr/share/doc/mingw-w64-common/copyright=mingw-w64-copyright.txt")
set(licences "")
set(licence_sources "")
foreach(entry IN LISTS licence_files)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 name)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "${source} is missing; the installer ships it as licenses/${name}")
  endif()
  install(FILES "${source}" DESTINATION licenses RENAME "${name}")
  list(APPEND licences "licenses/${name}")
  list(APPEND licence_sources "${source}")
endforeach()
# The program, once stripped, and the uninstaller and the installer, once NSIS has written
# them, are finished by scripts/lib/sign-pe.py: given the form that signing leaves a file in,
# and signed where VELTANO_SIGN_CERT and VELTANO_SIGN_KEY are set (scripts/lib/build-release.sh
# passes them along), before the zip and the installer take the program in.
find_program(VELTANO_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VELTANO_PYTHON3)
  message(FATAL_ERROR "python3 (Debian's python3) is needed to finish the Windows programs")
endif()
set(sign_pe "${PROJECT_SOURCE_DIR}/scripts/lib/sign-pe.py")
install(CODE "set(VELTANO_STRIP \"${CMAKE_STRIP}\")
  set(VELTANO_FINISH_PE \"${VELTANO_PYTHON3}\" \"${sign_pe}\")
  set(VELTANO_PROGRAM \"${VELTANO_EXE_NAME}.exe\")")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/StripKeepingTimes.cmake")
# NSIS runs them through system(): %1 is the file it has just written. The installer script
# includes these lines where a certificate is given (SigningConfig.cmake, read by cpack), and
# tests/release checks them on a small installer. Without a certificate the installer stays
# as it was before there was signing: with !uninstfinalize NSIS carries the whole uninstaller
# (23 KB more) instead of making it at install time.
set(CPACK_VELTANO_FINISH_FILE "${PROJECT_BINARY_DIR}/finish-programs.nsh")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/SigningConfig.cmake")
file(WRITE "${CPACK_VELTANO_FINISH_FILE}"
  "!uninstfinalize '\"${VELTANO_PYTHON3}\" \"${sign_pe}\" \"%1\"' = 0\n"
  "!finalize '\"${VELTANO_PYTHON3}\" \"${sign_pe}\" \"%1\"' = 0\n")

# What the installer checks before it changes anything and what the uninstaller removes:
# exactly what was installed, in a fixed order. CPack's own list (CPACK_NSIS_DELETE_FILES)
# comes in the order the disk returns the staged files, and so would make two builds of one
# commit two different installers.
set(installed qt.conf platforms/qwindows.dll
    styles/qmodernwindowsstyle.dll translations/qtbase_ja.qm ${licences})
foreach(dll IN LISTS shipped_dlls)
  get_filename_component(name "${dll}" NAME)
  list(APPEND installed "${name}")
endforeach()
list(SORT installed)
# The program first: while it runs, it is the file in use that the installer names.
list(PREPEND installed "${VELTANO_EXE_NAME}.exe")
set(each_file "")
foreach(file IN LISTS installed)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND each_file "  !insertmacro \${MACRO} \"\${FOLDER}\\${file}\"\n")
endforeach()
set(each_folder "")
foreach(folder licenses platforms styles translations)
  string(APPEND each_folder "  !insertmacro \${MACRO} \"\${FOLDER}\\${folder}\"\n")
endforeach()
set(CPACK_VELTANO_NSIS_EACH_FILE "${each_file}")
set(CPACK_VELTANO_NSIS_EACH_FOLDER "${each_folder}")
set(CPACK_VELTANO_EXE_NAME "${VELTANO_EXE_NAME}")

# The installer's and the uninstaller's version information (NSIS gives the uninstaller the
# installer's), from resources/VersionInfo.cmake as veltano.exe's is; the four numbers are
# veltano.exe's FILEVERSION.
set(CPACK_VELTANO_FILE_VERSION
    "${VELTANO_VERSION_MAJOR}.${VELTANO_VERSION_MINOR}.0.${VELTANO_VERSION_REVISION}")
set(CPACK_VELTANO_VERSION "${VELTANO_VERSION}")
set(CPACK_VELTANO_LEGAL_COPYRIGHT "${VELTANO_LEGAL_COPYRIGHT}")
set(CPACK_VELTANO_SETUP_DESCRIPTION "${VELTANO_TITLE} のセットアップ")

list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
set(CPACK_GENERATOR "NSIS")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${VELTANO_TITLE}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${VELTANO_TITLE}")
set(CPACK_NSIS_PACKAGE_NAME "${VELTANO_TITLE}")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/resources/icon/veltano.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/resources/icon/veltano.ico")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")

# The release's time, the portable zip and the times each shipped file may hold.
include("${CMAKE_CURRENT_LIST_DIR}/WindowsRelease.cmake")
