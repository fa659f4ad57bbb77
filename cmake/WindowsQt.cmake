# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The Qt the Windows build links: scripts/build-qt-mingw.sh builds it from Debian's source and
# links it as qt-mingw/current in its cache. Found there unless VELTANO_QT_MINGW names another.
# The cache of the scripts (scripts/dev.sh, scripts/build-qt-mingw.sh), found as they find it.
if(DEFINED ENV{VELTANO_CACHE})
  set(VELTANO_CACHE_DIR "$ENV{VELTANO_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(VELTANO_CACHE_DIR "$ENV{XDG_CACHE_HOME}/veltano")
else()
  set(VELTANO_CACHE_DIR "$ENV{HOME}/.cache/veltano")
endif()
set(VELTANO_QT_MINGW "${VELTANO_CACHE_DIR}/qt-mingw/current" CACHE PATH "Qt built for Windows")
if(NOT EXISTS "${VELTANO_QT_MINGW}/lib/cmake/Qt6/Qt6Config.cmake")
  message(FATAL_ERROR "There is no Qt for Windows at ${VELTANO_QT_MINGW}. Build it first, "
                      "in a Debian 13 root: scripts/build-qt-mingw.sh (7 minutes with 8 jobs, "
                      "20 on 2 cores).")
endif()
# Packages come from the find root only (the toolchain file), so Qt's prefix joins it.
list(APPEND CMAKE_FIND_ROOT_PATH "${VELTANO_QT_MINGW}")
list(APPEND CMAKE_PREFIX_PATH "${VELTANO_QT_MINGW}")
