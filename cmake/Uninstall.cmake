# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Takes away what `cmake --install` put under its prefix, as the lists that the install wrote
# name it: its files (installed-files.txt in the build folder; CPack's own installs do not
# touch it), then the folders it made (installed-folders.txt), each once it holds nothing
# more. A folder that was there before, the prefix itself, or one that holds anything else
# stays.
#   cmake -P cmake/Uninstall.cmake FILES FOLDERS   (the build's `uninstall` target runs this)
cmake_minimum_required(VERSION 3.25)
set(list "${CMAKE_ARGV3}")
set(folders "${CMAKE_ARGV4}")
if(NOT EXISTS "${list}")
  message(FATAL_ERROR "${list} is missing: nothing was installed from this build folder with "
                      "cmake --install")
endif()
file(STRINGS "${list}" files)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    file(REMOVE "${file}")
    message(STATUS "Removed: ${file}")
  endif()
endforeach()
file(REMOVE "${list}")

if(NOT EXISTS "${folders}")
  return()
endif()
file(STRINGS "${folders}" made)
# The deepest first, so that a folder's own folders have gone before it is looked at.
list(SORT made ORDER DESCENDING)
foreach(folder IN LISTS made)
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB inside LIST_DIRECTORIES true "${folder}/*")
    if(inside STREQUAL "")
      file(REMOVE_RECURSE "${folder}")
      message(STATUS "Removed: ${folder}/")
    endif()
  endif()
endforeach()
file(REMOVE "${folders}")
