# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The Windows build's runtime DLLs: the compiler's own, which the program and Qt's DLLs import,
# and Qt's. They ship beside the program; under Wine the tests find them through WINEPATH.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE libwinpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(compiler_dll_dir "${libstdcxx}" DIRECTORY)
set(VELTANO_COMPILER_DLLS
    "${libstdcxx}" "${compiler_dll_dir}/libgcc_s_seh-1.dll" "${libwinpthread}")
foreach(dll IN LISTS VELTANO_COMPILER_DLLS)
  if(NOT EXISTS "${dll}")
    message(FATAL_ERROR "The compiler's runtime DLL ${dll} is missing")
  endif()
endforeach()
set(VELTANO_QT_PREFIX "${QT6_INSTALL_PREFIX}" CACHE INTERNAL "The Qt the Windows build uses")

if(CMAKE_HOST_UNIX)
  # Tests run under Wine, in a prefix of their own that the test command prepares.
  get_filename_component(winpthread_dir "${libwinpthread}" DIRECTORY)
  set(wine_path "")
  foreach(dir "${VELTANO_QT_PREFIX}/bin" "${compiler_dll_dir}" "${winpthread_dir}")
    string(REPLACE "/" "\\\\" windows_dir "Z:${dir}")
    string(APPEND wine_path "${windows_dir};")
  endforeach()
  set(VELTANO_WINEPATH "${wine_path}")
  set(VELTANO_WINEPREFIX "${VELTANO_CACHE_DIR}/wine/tests" CACHE PATH
      "Wine prefix in which the Windows tests run")
  configure_file("${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh.in"
                 "${PROJECT_BINARY_DIR}/wine-run.sh" @ONLY FILE_PERMISSIONS
                 OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_BINARY_DIR}/wine-run.sh")
endif()
