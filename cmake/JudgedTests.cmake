# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# A test judged by what its command prints is judged by how it ends as well. CTest's own
# PASS_REGULAR_EXPRESSION ignores the exit status, and its value is a list whose items each
# pass alone; so the command runs under RunJudgedTest.cmake, which prints what it says, and
# fails unless it ends with the expected status AND its output (stdout and stderr, merged)
# matches the pattern (and, where given, does not match the refused one). The format stage
# refuses PASS_REGULAR_EXPRESSION in the build files (scripts/lib/check-test-judgement.sh).
#   veltano_judged_test(<name> EXIT <status> OUTPUT <regex> [REFUSE <regex>] COMMAND <command...>)
# A test meant to fail names the status it fails with, and the output that shows why. A pattern
# is one argument, ";" and all.
function(veltano_judged_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "EXIT;OUTPUT;REFUSE" "COMMAND")
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_COMMAND)
    message(FATAL_ERROR "veltano_judged_test(${name}): unknown arguments or no COMMAND: "
                        "${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_EXIT MATCHES "^[0-9]+$")
    message(FATAL_ERROR "veltano_judged_test(${name}): EXIT needs the expected status, a number")
  endif()
  if(ARG_OUTPUT STREQUAL "")
    message(FATAL_ERROR "veltano_judged_test(${name}): OUTPUT needs the pattern that the output "
                        "must match")
  endif()
  # The patterns go through files: a command line would split them at ";".
  set(patterns "${CMAKE_CURRENT_BINARY_DIR}/judged/${name}")
  file(WRITE "${patterns}.output" "${ARG_OUTPUT}")
  set(refuse "")
  if(DEFINED ARG_REFUSE)
    file(WRITE "${patterns}.refused" "${ARG_REFUSE}")
    set(refuse "-DREFUSED=${patterns}.refused")
  endif()
  add_test(NAME ${name}
    COMMAND "${CMAKE_COMMAND}" "-DEXIT=${ARG_EXIT}" "-DOUTPUT=${patterns}.output" ${refuse}
            -P "${PROJECT_SOURCE_DIR}/cmake/RunJudgedTest.cmake" -- ${ARG_COMMAND})
endfunction()
