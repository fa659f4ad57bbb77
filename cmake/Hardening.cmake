# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The program is built hardened, as a distribution builds its packages:
# - on Linux, with the hardening of Debian's default build flags for a fully hardened build
#   (dpkg-buildflags with hardening=+all: stack protector, _FORTIFY_SOURCE=2, format-string
#   errors, RELRO and BIND_NOW, PIE);
# - for Windows, with the same stack protector and fortified functions, which mingw-w64 gives
#   through its own libssp, linked in statically so that no DLL more ships; binutils' defaults
#   already mark the program DYNAMICBASE, HIGH_ENTROPY_VA and NX_COMPAT, and it carries no
#   link time, so that two links of the same objects are the same file.
# Only the hardening: the optimisation and the debugging information are the build type's
# (a Debug build stays unoptimised), and mapping the source folder away is a release's
# (VELTANO_MAP_SOURCE_DIR). _FORTIFY_SOURCE needs an optimised build, and the C library warns
# without one, so a Debug build goes without it.
# Not in the sanitizer and fuzzing builds, whose instrumentation is a hardening of its own.
if(VELTANO_SANITIZE OR VELTANO_FUZZ)
  return()
endif()

set(optimised "$<NOT:$<CONFIG:Debug>>")

if(WIN32)
  add_compile_options(-fstack-protector-strong "$<${optimised}:-D_FORTIFY_SOURCE=2>" -Wformat
                      -Werror=format-security)
  add_link_options(-fstack-protector-strong -Wl,--no-insert-timestamp)
  # After every object, so that the static libssp resolves what they ask for before the
  # compiler's own -lssp would take the DLL. Named as the archive itself: switching the linker
  # to static and back would make a program linked -static take libstdc++'s DLL.
  string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -l:libssp.a")
  return()
endif()

# A Debian package build hands the flags in itself (debian/rules turns this off).
option(VELTANO_DEBIAN_FLAGS "Take the hardening flags from dpkg-buildflags" ON)
if(NOT VELTANO_DEBIAN_FLAGS)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            "${DPKG_BUILDFLAGS}" --get ${kind}
                    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(debian_${kind} UNIX_COMMAND "${flags}")
    list(FILTER debian_${kind} EXCLUDE REGEX "^(-g.*|-O.*|-f(file|debug|macro)-prefix-map=.*)$")
  endforeach()
else()
  # The hardening of Debian 12's dpkg-buildflags with hardening=+all, for a machine without
  # dpkg-dev.
  set(debian_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
  set(debian_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(debian_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
set(fortify ${debian_CPPFLAGS})
list(FILTER fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE=")
list(FILTER debian_CPPFLAGS EXCLUDE REGEX "^-D_FORTIFY_SOURCE=")
add_compile_options(${debian_CPPFLAGS} "$<${optimised}:${fortify}>" ${debian_CXXFLAGS})
add_link_options(${debian_LDFLAGS})
# Position-independent executables, which Debian's compiler makes by default.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
