# Runs a command that must fail, and passes only when it does, for the reason
# given: a checker shown a known-bad input must reject it. The command must
# end with a non-zero exit status (exactly STATUS, when given) and print,
# on standard output or standard error, a match of the regular expression
# REASON. Since CMake wraps the lines of its messages, REASON is matched with
# every run of spaces and line ends in the output read as one space. What it
# printed is shown either way.
#
#   cmake -DREASON=regex [-DSTATUS=n] -P expect_failure.cmake -- command [argument...]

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
    message(FATAL_ERROR "usage: cmake -DREASON=regex [-DSTATUS=n] -P expect_failure.cmake -- command [argument...]")
endif()

execute_process(COMMAND ${command} OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
message("${log}")
if(status STREQUAL "0")
    message(FATAL_ERROR "the command succeeded, and it must fail: ${command}")
endif()
if(DEFINED STATUS AND NOT status STREQUAL STATUS)
    message(FATAL_ERROR "the command ended with '${status}', not ${STATUS}: ${command}")
endif()
string(REGEX REPLACE "[ \n]+" " " flat "${log}")
if(NOT flat MATCHES "${REASON}")
    message(FATAL_ERROR "the command failed (${status}), but not saying '${REASON}': ${command}")
endif()
message(STATUS "rejected, as it must be (${status}): ${CMAKE_MATCH_0}")
