# Takes away what `cmake --install` put under its prefix, as the list that the install wrote
# names it (installed-files.txt in the build folder; CPack's own installs do not touch it).
#   cmake -P cmake/Uninstall.cmake LIST      (the build's `uninstall` target runs this)
set(list "${CMAKE_ARGV3}")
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
