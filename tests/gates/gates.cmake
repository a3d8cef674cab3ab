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
# Every value is one that the gate can refute: told the opposite of what
# the tree is (another compiler, OFF for ON and ON for OFF), it must fail
# (the gates' known-bad inputs, tests/gates/CMakeLists.txt).
#
# A gate whose expectation is not set fails: the tests run through a test
# preset (ctest --preset NAME), which says what its tree must be.
#
#   cmake -DGATE=compiler|strict|sanitizers -DBUILD=dir -DCOMPILER=id [-DEMULATOR=wine...]
#         -DPROBE=sanitizer_probe -DEXE=tulumaks -DWARNING_PROBES=kind,kind... -DLEAKED_BLOCKS=n
#         -DLEAKED_BYTES=n -P gates.cmake

cmake_minimum_required(VERSION 3.25)

string(TOUPPER ${GATE} gate)
set(variable TULUMAKS_EXPECT_${gate})
if(NOT DEFINED ENV{${variable}})
    message(FATAL_ERROR "the test preset does not say what this tree must be: ${variable} is not set (run the "
        "tests through their test preset, ctest --preset NAME)")
endif()
set(expected $ENV{${variable}})
if(NOT GATE STREQUAL "compiler" AND NOT expected MATCHES "^(ON|OFF)$")
    message(FATAL_ERROR "${variable} is '${expected}': it must be ON or OFF")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../expect.cmake)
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
        set(build ${CMAKE_COMMAND} --build ${BUILD} --target warning_probe_${kind})
        if(expected)
            tulumaks_expect(STATUS failure REASON "Werror" HINT "a warning (${kind}) does not stop the build"
                COMMAND ${build})
        else()
            tulumaks_expect(HINT "a warning (${kind}) stops the build, and this tree should not be strict"
                COMMAND ${build})
        endif()
    endforeach()
elseif(GATE STREQUAL "sanitizers")
    foreach(fault "heap;2;heap-buffer-overflow" "overflow;2;signed integer overflow")
        list(GET fault 0 kind)
        list(GET fault 1 operand)
        list(GET fault 2 report)
        # The probe's own answer: a report and a failure where the tree is
        # instrumented, a line past the fault and success where it is not.
        if(expected)
            tulumaks_expect(STATUS failure REASON "${report}" EMULATOR ${EMULATOR}
                HINT "a deliberate ${kind} fault is not reported" COMMAND ${PROBE} ${kind} ${operand})
        else()
            tulumaks_expect(REASON "sanitizer_probe: ${kind} ran past the fault" UNSAID "${report}" EMULATOR ${EMULATOR}
                HINT "a deliberate ${kind} fault is reported, or the probe did not run past it: this tree should not be instrumented"
                COMMAND ${PROBE} ${kind} ${operand})
        endif()
    endforeach()
    if(expected)
        # What the leak suppression admits of the program: its workers, and
        # nothing more. The stacks are not searched for pointers: a stale
        # copy of the last worker's pointer, left on the stack by main, would
        # make that worker look reachable in some runs and not in others.
        set(ENV{LSAN_OPTIONS} "$ENV{LSAN_OPTIONS}:print_suppressions=1:use_stacks=0")
        tulumaks_expect(REASON "(^| )${LEAKED_BLOCKS} +${LEAKED_BYTES} /main[.]cpp" EMULATOR ${EMULATOR}
            HINT "the leak suppression does not admit exactly the ${LEAKED_BLOCKS} workers, ${LEAKED_BYTES} bytes"
            COMMAND ${EXE})
    endif()
endif()
message(STATUS "gate ${GATE}: ${expected}")
