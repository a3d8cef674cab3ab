# Runs a command and passes only when it ends as expected: with the exit
# status STATUS (by default any non-zero one: a failure, as a checker shown a
# known-bad input must end), having printed, on standard output or standard
# error, a match of the regular expression REASON. Since CMake wraps the
# lines of its messages, REASON is matched with every run of spaces and line
# ends in the output read as one space. What it printed is shown either way.
#
#   cmake -DREASON=regex [-DSTATUS=n] -P expect.cmake -- command [argument...]
#
# cmake takes the arguments -L and -N for itself wherever they stand, even
# after --: a command with either must reach them through a shell.

cmake_minimum_required(VERSION 3.25)

set(command "")
set(after_dashes OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_dashes)
        string(REPLACE ";" "\\;" argument "${CMAKE_ARGV${i}}")  # a ; in an argument stays in it
        list(APPEND command "${argument}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_dashes ON)
    endif()
endforeach()
if(NOT command OR NOT DEFINED REASON)
    message(FATAL_ERROR "usage: cmake -DREASON=regex [-DSTATUS=n] -P expect.cmake -- command [argument...]")
endif()

execute_process(COMMAND ${command} OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
message("${log}")
# The status as execute_process gives it: a number, or the text of how the
# command ended otherwise (killed by a signal, not started), which is never
# the status expected.
if(DEFINED STATUS AND NOT status STREQUAL STATUS)
    message(FATAL_ERROR "the command ended with '${status}', not ${STATUS}: ${command}")
elseif(NOT DEFINED STATUS AND status STREQUAL "0")
    message(FATAL_ERROR "the command succeeded, and it must fail: ${command}")
endif()
string(REGEX REPLACE "[ \n]+" " " flat "${log}")
if(NOT flat MATCHES "${REASON}")
    message(FATAL_ERROR "the command ended with '${status}', but without saying '${REASON}': ${command}")
endif()
message(STATUS "ended as expected ('${status}'): ${CMAKE_MATCH_0}")
