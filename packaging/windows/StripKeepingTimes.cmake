# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
# Run by `cmake --install` (CPack's staging and the portable zip's included) after the files
# are in place: strips every installed .exe and .dll, keeping the time in its PE header.
# The compiler's runtime and Qt carry their debugging sections (libstdc++ alone is 23 MB with
# them). strip writes SOURCE_DATE_EPOCH, or else the clock, into the PE header of what it
# writes out; given the time the file already holds, it changes no time, so that what ships
# holds the times of where each file comes from: none for veltano.exe, which is linked
# without one, and the link times of their own builds for Qt's and the compiler's DLLs.
# The program is then finished (and signed, where a certificate is given) by VELTANO_FINISH_PE.
#   VELTANO_STRIP: the binutils strip for the target
#   VELTANO_FINISH_PE: the command that finishes a program (scripts/lib/sign-pe.py)
#   VELTANO_PROGRAM: the program's file name
file(GLOB_RECURSE binaries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll"
                           "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.exe")

# A little-endian 32-bit number at OFFSET of FILE.
function(read_u32 file offset result)
  file(READ "${file}" hex OFFSET ${offset} LIMIT 4 HEX)
  string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" hex "${hex}")
  math(EXPR value "0x${hex}")
  set(${result} ${value} PARENT_SCOPE)
endfunction()

foreach(binary IN LISTS binaries)
  read_u32("${binary}" 60 header)  # e_lfanew: where the PE signature is
  math(EXPR stamp_at "${header} + 8")  # the COFF header's TimeDateStamp
  read_u32("${binary}" ${stamp_at} stamp)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${stamp}"
                          "${VELTANO_STRIP}" --strip-unneeded "${binary}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND ${VELTANO_FINISH_PE} "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VELTANO_PROGRAM}"
                COMMAND_ERROR_IS_FATAL ANY)
