# The gates: each checks, in the tree it tests, what the test preset says of
# that tree. A test preset states it in the environment:
#
#   TULUMAKS_EXPECT_COMPILER    the C++ compiler's CMake id (GNU, Clang), which
#                               must be the one that built the tree
#   TULUMAKS_EXPECT_STRICT      ON: a warning of each kind promised (a probe
#                               each) stops the build; OFF: none does
#   TULUMAKS_EXPECT_SANITIZERS  ON: a heap read out of bounds and a signed
#                               overflow are reported, and the leak
#                               suppression admits the program's workers and
#                               no more; OFF: neither fault is reported
#
# Every value is one that the gate can refute: with NEGATE=ON it expects the
# opposite (another compiler, OFF for ON and ON for OFF), and must then fail.
#
# A gate whose expectation is not set is skipped (ctest run without a
# preset), and fails where every test must run (EVERY_TEST_RUNS=ON: in CI,
# where every test runs from a preset).
#
#   cmake -DGATE=compiler|strict|sanitizers -DBUILD=dir -DCOMPILER=id [-DEMULATOR=wine...]
#         -DPROBE=sanitizer_probe -DEXE=tulumaks -DWARNING_PROBES=kind,kind... -DLEAKED_BLOCKS=n
#         -DLEAKED_BYTES=n -DEVERY_TEST_RUNS=ON|OFF
#         [-DNEGATE=ON] -P gates.cmake

cmake_minimum_required(VERSION 3.25)

string(TOUPPER ${GATE} gate)
set(variable TULUMAKS_EXPECT_${gate})
if(NOT DEFINED ENV{${variable}})
    if(EVERY_TEST_RUNS)
        message(FATAL_ERROR "the test preset does not say what this tree must be: ${variable} is not set")
    endif()
    message("gate skipped: ${variable} is not set (run the tests through a test preset)")
    return()
endif()
set(expected $ENV{${variable}})
if(NOT GATE STREQUAL "compiler" AND NOT expected MATCHES "^(ON|OFF)$")
    message(FATAL_ERROR "${variable} is '${expected}': it must be ON or OFF")
endif()
if(NEGATE)
    if(GATE STREQUAL "compiler")
        set(expected "not-${expected}")
    elseif(expected)
        set(expected OFF)
    else()
        set(expected ON)
    endif()
    message(STATUS "gate ${GATE}, negated: expecting ${expected}, which must fail")
endif()

if(GATE STREQUAL "compiler")
    if(NOT COMPILER STREQUAL expected)
        message(FATAL_ERROR "this tree was built by the ${COMPILER} compiler, not by ${expected}")
    endif()
elseif(GATE STREQUAL "strict")
    # Each kind of warning that the project promises, a probe of its own.
    string(REPLACE "," ";" probes "${WARNING_PROBES}")
    if(NOT probes)
        message(FATAL_ERROR "no warning probes to build")
    endif()
    foreach(kind ${probes})
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target warning_probe_${kind}
            OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
        if(expected AND (status EQUAL 0 OR NOT log MATCHES "Werror"))
            message(FATAL_ERROR "a warning (${kind}) does not stop the build (status ${status}):\n${log}")
        elseif(NOT expected AND NOT status EQUAL 0)
            message(FATAL_ERROR "a warning (${kind}) stops the build, and this tree should not be strict "
                "(status ${status}):\n${log}")
        endif()
        message(STATUS "the ${kind} probe: status ${status}")
    endforeach()
elseif(GATE STREQUAL "sanitizers")
    foreach(fault "heap;2;heap-buffer-overflow" "overflow;2;signed integer overflow")
        list(GET fault 0 kind)
        list(GET fault 1 operand)
        list(GET fault 2 report)
        execute_process(COMMAND ${EMULATOR} ${PROBE} ${kind} ${operand} OUTPUT_VARIABLE log ERROR_VARIABLE log
            RESULT_VARIABLE status)
        # The probe's own answer: a report and a failure where the tree is
        # instrumented, a line past the fault and success where it is not.
        if(expected AND (status EQUAL 0 OR NOT log MATCHES "${report}"))
            message(FATAL_ERROR "a deliberate ${kind} fault is not reported (status ${status}):\n${log}")
        elseif(NOT expected AND log MATCHES "${report}")
            message(FATAL_ERROR "a deliberate ${kind} fault is reported, and this tree should not be "
                "instrumented:\n${log}")
        elseif(NOT expected AND NOT (status STREQUAL "0" AND log MATCHES "sanitizer_probe: ${kind} ran past the fault"))
            message(FATAL_ERROR "the probe did not run past the ${kind} fault (status ${status}), so nothing shows "
                "that this tree is not instrumented: ${EMULATOR} ${PROBE}\n${log}")
        endif()
        message(STATUS "the probe of a ${kind} fault: status ${status}, ${log}")
    endforeach()
    if(expected)
        # What the leak suppression admits of the program: its workers, and
        # nothing more. The stacks are not searched for pointers: a stale
        # copy of the last worker's pointer, left on the stack by main, would
        # make that worker look reachable in some runs and not in others.
        set(ENV{LSAN_OPTIONS} "$ENV{LSAN_OPTIONS}:print_suppressions=1:use_stacks=0")
        execute_process(COMMAND ${EMULATOR} ${EXE} OUTPUT_QUIET ERROR_VARIABLE log RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR NOT log MATCHES "\n +${LEAKED_BLOCKS} +${LEAKED_BYTES} /main\\.cpp")
            message(FATAL_ERROR "the leak suppression does not admit exactly the ${LEAKED_BLOCKS} workers, "
                "${LEAKED_BYTES} bytes (status ${status}):\n${log}")
        endif()
    endif()
endif()
message(STATUS "gate ${GATE}: ${expected}")
