# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# The program is built hardened, as a distribution builds its packages:
# - on Linux, with the hardening of Debian's default build flags for a fully hardened build
#   (dpkg-buildflags with hardening=+all: stack protector, _FORTIFY_SOURCE=2, format-string
#   errors, RELRO and BIND_NOW, PIE);
# - for Windows, with the same stack protector and fortified functions, whose run-time part
#   (the guard __stack_chk_guard, __stack_chk_fail, __chk_fail and the __*_chk functions)
#   mingw-w64's own C runtime gives from version 12 on (Debian 13), in libmingwex, which every
#   program links; binutils' defaults already mark the program DYNAMICBASE, HIGH_ENTROPY_VA
#   and NX_COMPAT, and it carries no link time, so that two links of the same objects are the
#   same file.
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
  # The stack protector is a compiler option only: given to the link as well, it makes GCC
  # link libssp, whose guard is seeded before main() through CryptAcquireContextA, which loads
  # bcrypt, crypt32 and rsaenh at every start (5 ms of each under Wine 10). The runtime's
  # guard is seeded with rand_s (RtlGenRandom), from a DLL that every program loads already.
  add_link_options(-Wl,--no-insert-timestamp)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles([[
    #include <cstdint>
    extern "C" std::uintptr_t __stack_chk_guard;
    extern "C" void __stack_chk_fail();
    int main() { if (__stack_chk_guard == 0) { __stack_chk_fail(); } return 0; }]]
    VELTANO_RUNTIME_HAS_STACK_GUARD)
  if(NOT VELTANO_RUNTIME_HAS_STACK_GUARD)
    message(FATAL_ERROR "This mingw-w64 runtime has no __stack_chk_guard of its own "
                        "(version 12 and later have it: Debian 13's mingw-w64-x86-64-dev)")
  endif()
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
