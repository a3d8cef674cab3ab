# The gates: each checks, in the tree it tests, what the test preset says of
# that tree. A test preset states it in the environment:
#
#   TULUMAKS_EXPECT_COMPILER    the C++ compiler's CMake id (GNU, Clang): the
#                               compiler gate checks that it built the tree
#   TULUMAKS_EXPECT_STRICT      ON: the strict gate checks that a warning
#                               stops the build
#   TULUMAKS_EXPECT_SANITIZERS  ON: the sanitizer gate checks that a heap
#                               read out of bounds and a signed overflow are
#                               reported, and that the leak suppression
#                               admits the program's three workers and no
#                               more; OFF: nothing to check
#
# A gate whose expectation is not set is skipped (ctest run without a
# preset), and fails in CI, where every test runs from a preset.
#
#   cmake -DGATE=compiler|strict|sanitizers -DBUILD=dir -DCOMPILER=id -DPROBE=sanitizer_probe -DEXE=tulumaks
#         -DPOINTER_SIZE=bytes -P gates.cmake

cmake_minimum_required(VERSION 3.25)

string(TOUPPER ${GATE} gate)
set(variable TULUMAKS_EXPECT_${gate})
if(NOT DEFINED ENV{${variable}})
    if("$ENV{CI}" STREQUAL "true")
        message(FATAL_ERROR "the test preset does not say what this tree must be: ${variable} is not set")
    endif()
    message("gate skipped: ${variable} is not set (run the tests through a test preset)")
    return()
endif()
set(expected $ENV{${variable}})

if(GATE STREQUAL "compiler")
    if(NOT COMPILER STREQUAL expected)
        message(FATAL_ERROR "this tree was built by the ${COMPILER} compiler, not by ${expected}")
    endif()
elseif(GATE STREQUAL "strict" AND expected)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target warning_probe
        OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
    if(status EQUAL 0 OR NOT log MATCHES "Werror")
        message(FATAL_ERROR "a warning does not stop the build (status ${status}):\n${log}")
    endif()
elseif(GATE STREQUAL "sanitizers" AND expected)
    foreach(fault "heap;2;heap-buffer-overflow" "overflow;2;signed integer overflow")
        list(GET fault 0 kind)
        list(GET fault 1 operand)
        list(GET fault 2 report)
        execute_process(COMMAND ${PROBE} ${kind} ${operand} OUTPUT_VARIABLE log ERROR_VARIABLE log
            RESULT_VARIABLE status)
        if(status EQUAL 0 OR NOT log MATCHES "${report}")
            message(FATAL_ERROR "a deliberate ${kind} fault is not reported (status ${status}):\n${log}")
        endif()
    endforeach()
    # What the leak suppression admits of the program: its three workers, of
    # a pointer each, and nothing more.
    set(ENV{LSAN_OPTIONS} "$ENV{LSAN_OPTIONS}:print_suppressions=1")
    execute_process(COMMAND ${EXE} OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
    math(EXPR bytes "3 * ${POINTER_SIZE}")
    if(NOT status EQUAL 0 OR NOT log MATCHES "\n +3 +${bytes} /main\\.cpp")
        message(FATAL_ERROR "the leak suppression does not admit exactly three workers of ${bytes} bytes "
            "(status ${status}):\n${log}")
    endif()
endif()
message(STATUS "gate ${GATE}: ${expected}")
