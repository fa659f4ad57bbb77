# SPDX-FileCopyrightText: 2026 The Veltano developers
# SPDX-License-Identifier: MIT
#
# Runs a test's command, printing what it says as it says it, and fails unless the command
# ended with the status EXIT and its output matched the pattern in the file OUTPUT (and not
# the one in REFUSED, where given). See JudgedTests.cmake.
#   cmake -DEXIT=N -DOUTPUT=FILE [-DREFUSED=FILE] -P RunJudgedTest.cmake -- COMMAND [ARGS...]
cmake_minimum_required(VERSION 3.25)
set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    # An argument that holds ";" stays one argument.
    string(REPLACE ";" "\\;" argument "${CMAKE_ARGV${i}}")
    list(APPEND command "${argument}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
if(NOT command OR NOT EXIT MATCHES "^[0-9]+$" OR NOT EXISTS "${OUTPUT}")
  message(FATAL_ERROR "usage: cmake -DEXIT=N -DOUTPUT=FILE [-DREFUSED=FILE] "
                      "-P RunJudgedTest.cmake -- COMMAND...")
endif()
file(READ "${OUTPUT}" expected)

execute_process(COMMAND ${command} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output
                ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)

# Every verdict is printed, not only the first that fails.
set(failed FALSE)
if(NOT status STREQUAL EXIT)
  # A number, or what ended it instead ("Subprocess killed", "No such file or directory").
  message("FAILED: the command ended with ${status}, not ${EXIT}")
  set(failed TRUE)
endif()
if(NOT output MATCHES "${expected}")
  message("FAILED: its output does not match:\n${expected}")
  set(failed TRUE)
endif()
if(DEFINED REFUSED)
  file(READ "${REFUSED}" refused)
  if(output MATCHES "${refused}")
    message("FAILED: its output matches what it must not say:\n${refused}")
    set(failed TRUE)
  endif()
endif()
if(failed)
  message(FATAL_ERROR "judged by its exit status and its output: failed")
endif()
message("judged by its exit status (${status}) and its output: passed")
