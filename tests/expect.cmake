# The tests' one way to run a command and judge what it did: its exit
# status, what it printed, and, against a golden file, the bytes of its
# standard output, a difference shown as the first line that differs.
#
#   cmake [-DSTATUS=n|failure] [-DREASON=regex] [-DUNSAID=regex] [-DGOLDEN=file -DOUT=file]
#         [-DEMULATOR=words] [-DHINT=text] [-DLOG=file] -P expect.cmake -- command [argument...]
#         [--then command...]
#
# STATUS is the exit status that the command must end with: a number, or
# failure for any but 0 (what a checker shown a known-bad input must end
# with); by default 0. REASON, when given, is a regular expression that what
# it printed, on standard output or standard error, must match; since CMake
# wraps the lines of its messages, every run of spaces and line ends in the
# output is read as one space; UNSAID, one that it must not match. With
# GOLDEN, its standard output (kept in OUT)
# must be that file's bytes and its standard error empty. EMULATOR's words
# go before the command (a cross tree's emulator: cmake would take qemu's -L
# after -- for its own). HINT is said when the command did otherwise: what to
# do. Standard input is the null device, and each step may take 1800
# seconds at the most (a test's own time limit is shorter): one that takes
# longer is ended, and has failed. What the command printed is shown
# either way, and written as it printed it to LOG, when given, for a caller
# that reads it further.
#
# Steps after --then run in turn once the one before has succeeded; the
# status judged is the last step's, and REASON is looked for in what they
# all printed. The status is as execute_process gives it: a number, or the
# text of how the command ended otherwise (killed by a signal, not started),
# which is never a status expected.
#
# Included, it runs nothing, and gives tulumaks_expect, which also hands
# back what the command printed, and tulumaks_first_difference (below).

cmake_minimum_required(VERSION 3.25)

# tulumaks_first_difference(RESULT GOT WANT): empty when the two files hold
# the same bytes, else the first line in which they differ, each shown with
# its line end and every byte that is not printable ASCII (CR, 0xF5, a
# backslash) as \xNN; of two files of which one is larger than 64 KiB (a
# program, a package), their sizes alone. The tests' one comparison of bytes.
function(tulumaks_first_difference result got want)
    set(${result} "" PARENT_SCOPE)
    set(sizes "")
    foreach(file IN ITEMS "${got}" "${want}")
        set(size 0)
        if(EXISTS "${file}")
            file(SIZE "${file}" size)
        endif()
        list(APPEND sizes ${size})
    endforeach()
    list(GET sizes 0 got_size)
    list(GET sizes 1 want_size)
    if(got_size EQUAL want_size AND EXISTS "${got}" AND EXISTS "${want}")
        file(SHA256 "${got}" got_sum)
        file(SHA256 "${want}" want_sum)
        if(got_sum STREQUAL want_sum)
            return()
        endif()
    endif()
    if(got_size GREATER 65536 OR want_size GREATER 65536)
        set(${result} "in their bytes: ${got_size} and ${want_size} bytes, not the same" PARENT_SCOPE)
        return()
    endif()
    tulumaks_hex_lines(got_lines "${got}")
    tulumaks_hex_lines(want_lines "${want}")
    list(LENGTH got_lines got_count)
    list(LENGTH want_lines want_count)
    foreach(i RANGE 0 ${want_count})
        set(got_line "")
        set(want_line "")
        if(i LESS got_count)
            list(GET got_lines ${i} got_line)
        endif()
        if(i LESS want_count)
            list(GET want_lines ${i} want_line)
        endif()
        if(NOT got_line STREQUAL want_line)
            tulumaks_shown(got_text "${got_line}")
            tulumaks_shown(want_text "${want_line}")
            math(EXPR n "${i} + 1")
            set(${result} "first in line ${n}\n  got:  \"${got_text}\"\n  want: \"${want_text}\"" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()
# The lines of a file (none for a file that is not there), each its bytes
# in hex, "56,f5,...,0a,", its line end kept.
function(tulumaks_hex_lines result file)
    set(hex "")
    if(EXISTS "${file}")
        file(READ "${file}" hex HEX)
    endif()
    string(REGEX REPLACE "(..)" "\\1," bytes "${hex}")
    string(REPLACE "0a," "0a,;" lines "${bytes}")
    string(REGEX REPLACE ";$" "" lines "${lines}")
    set(${result} "${lines}" PARENT_SCOPE)
endfunction()
# Such a line as text.
function(tulumaks_shown result line)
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

# The run and its judgement, on the steps (step_0 ... step_<steps>, the
# words of each) and the options (expect_STATUS, expect_REASON, ...) in the
# caller's scope.
macro(tulumaks_expect_steps)
    set(log "")
    set(err "")
    set(ran 0)
    while(ran LESS_EQUAL steps)
        # (Joined as strings, so that a ; escaped in an argument stays escaped.)
        if(expect_EMULATOR STREQUAL "")
            set(command "${step_${ran}}")
        else()
            set(command "${expect_EMULATOR};${step_${ran}}")
        endif()
        if(DEFINED expect_GOLDEN AND ran EQUAL steps)
            execute_process(COMMAND ${command} INPUT_FILE /dev/null OUTPUT_FILE ${expect_OUT} ERROR_VARIABLE err
                RESULT_VARIABLE status TIMEOUT 1800)
            string(APPEND log "${err}")
        else()
            execute_process(COMMAND ${command} INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE out
                RESULT_VARIABLE status TIMEOUT 1800)
            string(APPEND log "${out}")
        endif()
        if(NOT status STREQUAL "0")
            break()
        endif()
        math(EXPR ran "${ran} + 1")
    endwhile()
    message("${log}")
    if(DEFINED expect_LOG)
        file(WRITE "${expect_LOG}" "${log}")
    endif()

    # The command as it would be typed, for the messages.
    string(ASCII 1 escaped)
    string(REPLACE "\\;" "${escaped}" shown "${command}")
    string(REPLACE ";" " " shown "${shown}")
    string(REPLACE "${escaped}" ";" shown "${shown}")
    set(problems "")
    if(ran LESS steps)
        math(EXPR ran "${ran} + 1")
        string(APPEND problems "\nstep ${ran} ended with '${status}', and the steps after it did not run: ${shown}")
    elseif(expect_STATUS STREQUAL "failure" AND status STREQUAL "0")
        string(APPEND problems "\nthe command succeeded, and it must fail: ${shown}")
    elseif(NOT expect_STATUS STREQUAL "failure" AND NOT status STREQUAL expect_STATUS)
        string(APPEND problems "\nthe command ended with '${status}', not ${expect_STATUS}: ${shown}")
    endif()
    string(REGEX REPLACE "[ \n]+" " " flat "${log}")
    set(said "")
    if(NOT expect_REASON STREQUAL "")
        if(flat MATCHES "${expect_REASON}")
            set(said "${CMAKE_MATCH_0}")
        else()
            string(APPEND problems "\nthe command ended with '${status}', but without saying '${expect_REASON}': ${shown}")
        endif()
    endif()
    if(NOT expect_UNSAID STREQUAL "" AND flat MATCHES "${expect_UNSAID}")
        string(APPEND problems "\nthe command said '${CMAKE_MATCH_0}', which it must not: ${shown}")
    endif()
    if(DEFINED expect_GOLDEN)
        if(NOT err STREQUAL "")
            string(APPEND problems "\nits standard error is not empty:\n${err}")
        endif()
        tulumaks_first_difference(difference ${expect_OUT} ${expect_GOLDEN})
        if(NOT difference STREQUAL "")
            string(APPEND problems "\nits standard output (${expect_OUT}) differs from ${expect_GOLDEN} ${difference}")
        endif()
    endif()
    if(NOT problems STREQUAL "")
        if(NOT expect_HINT STREQUAL "")
            string(APPEND problems "\n${expect_HINT}")
        endif()
        string(STRIP "${problems}" problems)
        message(FATAL_ERROR "${problems}")
    endif()
    if(expect_REASON STREQUAL "")
        message(STATUS "ended as expected ('${status}')")
    else()
        message(STATUS "ended as expected ('${status}'): ${said}")
    endif()
endmacro()

# tulumaks_expect([STATUS n|failure] [REASON regex] [UNSAID regex] [GOLDEN file OUT file]
#                 [EMULATOR words...] [HINT text] [LOG file] [OUTPUT variable]
#                 COMMAND command [argument...] [--then command...]): the same, for a script that
# includes this one (an argument with a ; in it is not kept whole here);
# OUTPUT, when given, is set to what the command printed.
function(tulumaks_expect)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "STATUS;REASON;UNSAID;GOLDEN;OUT;HINT;LOG;OUTPUT" "EMULATOR;COMMAND")
    foreach(option STATUS REASON UNSAID GOLDEN OUT HINT LOG EMULATOR)
        if(DEFINED arg_${option})
            set(expect_${option} "${arg_${option}}")
        endif()
    endforeach()
    set(steps 0)
    set(step_0 "")
    foreach(word IN LISTS arg_COMMAND)
        if(word STREQUAL "--then")
            math(EXPR steps "${steps} + 1")
            set(step_${steps} "")
        else()
            list(APPEND step_${steps} "${word}")
        endif()
    endforeach()
    tulumaks_expect_defaults()
    tulumaks_expect_steps()
    if(DEFINED arg_OUTPUT)
        set(${arg_OUTPUT} "${log}" PARENT_SCOPE)
    endif()
endfunction()

# The options' defaults, and the usage when the steps or the options are
# not as they must be.
macro(tulumaks_expect_defaults)
    set(usage "usage: cmake [-DSTATUS=n|failure] [-DREASON=regex] [-DUNSAID=regex] [-DGOLDEN=file -DOUT=file] "
        "[-DEMULATOR=words] [-DHINT=text] [-DLOG=file] -P expect.cmake -- command [argument...] [--then command...]")
    foreach(n RANGE ${steps})
        if("${step_${n}}" STREQUAL "")
            message(FATAL_ERROR ${usage})
        endif()
    endforeach()
    if(DEFINED expect_GOLDEN AND NOT DEFINED expect_OUT)
        message(FATAL_ERROR ${usage})
    endif()
    if(NOT DEFINED expect_STATUS)
        set(expect_STATUS 0)
    endif()
    foreach(option EMULATOR HINT REASON UNSAID)
        if(NOT DEFINED expect_${option})
            set(expect_${option} "")
        endif()
    endforeach()
endmacro()

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    return()
endif()

# The steps, each a list of its words.
set(steps 0)
set(step_0 "")
set(after_dashes OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_dashes AND CMAKE_ARGV${i} STREQUAL "--then")
        math(EXPR steps "${steps} + 1")
        set(step_${steps} "")
    elseif(after_dashes)
        string(REPLACE ";" "\\;" argument "${CMAKE_ARGV${i}}")  # a ; in an argument stays in it
        list(APPEND step_${steps} "${argument}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_dashes ON)
    endif()
endforeach()
foreach(option STATUS REASON UNSAID GOLDEN OUT HINT LOG EMULATOR)
    if(DEFINED ${option})
        set(expect_${option} "${${option}}")
    endif()
endforeach()
tulumaks_expect_defaults()
tulumaks_expect_steps()
