# Runs a program once and checks it the way a user would see it: exit status
# 0, nothing on standard error, and standard output equal, byte for byte, to
# a golden file. A difference is shown as the first line that differs, in
# text, with every byte that is not printable ASCII (CR, 0xF5) as \xNN.
#
#   cmake [-DEMULATOR=wine] -DEXE=program -DGOLDEN=file -DOUT=file -P compare.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${EMULATOR} ${EXE}
    INPUT_FILE /dev/null OUTPUT_FILE ${OUT} ERROR_VARIABLE err RESULT_VARIABLE status)

# The lines of a file, each a list of its bytes in hex, its line end kept.
function(hex_lines file result)
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "(..)" "\\1," bytes "${hex}")
    string(REPLACE "0a," "0a;" lines "${bytes}")
    string(REGEX REPLACE ";$" "" lines "${lines}")
    set(${result} "${lines}" PARENT_SCOPE)
endfunction()
function(shown line result)
    string(REGEX REPLACE ",$" "" bytes "${line}")
    string(REPLACE "," ";" bytes "${bytes}")
    set(text "")
    foreach(byte IN LISTS bytes)
        math(EXPR code "0x${byte}")
        if(code GREATER_EQUAL 32 AND code LESS 127 AND NOT code EQUAL 92)
            string(ASCII ${code} char)
            string(APPEND text "${char}")
        else()
            string(APPEND text "\\x${byte}")
        endif()
    endforeach()
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

set(failures "")
if(NOT status STREQUAL "0")
    string(APPEND failures "exit status ${status}, not 0\n")
endif()
if(NOT err STREQUAL "")
    string(APPEND failures "standard error is not empty:\n${err}\n")
endif()
hex_lines(${OUT} got)
hex_lines(${GOLDEN} want)
list(LENGTH got got_count)
list(LENGTH want want_count)
foreach(i RANGE 0 ${want_count})
    set(got_line "")
    set(want_line "")
    if(i LESS got_count)
        list(GET got ${i} got_line)
    endif()
    if(i LESS want_count)
        list(GET want ${i} want_line)
    endif()
    if(NOT got_line STREQUAL want_line)
        shown("${got_line}" got_text)
        shown("${want_line}" want_text)
        math(EXPR n "${i} + 1")
        string(APPEND failures "standard output differs from ${GOLDEN} first in line ${n}\n"
            "  got:  \"${got_text}\"\n  want: \"${want_text}\"\n")
        break()
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${EXE}:\n${failures}")
endif()
message(STATUS "${EXE}: ${OUT} matches ${GOLDEN}")
