# The verdict on a tree's test run, from what CTest itself wrote and lists:
# the run's record (the JUnit file that the test presets write) shows tests
# run and none failed, disabled or skipped, and each test that the tree lists
# has a time limit, so that a hang fails by name. By default the run must
# have run every test that the tree lists; with PART=ON it may be a part of
# them (a test preset that filters some out). With SKIPS=ON, tests that the
# run disabled or skipped are named on a line that begins "skipped: "
# instead of failing the verdict (a tree outside CI, whose tools may be
# missing).
#
#   cmake -DTREE=dir [-DPART=ON] [-DSKIPS=ON] -P verdict.cmake

cmake_minimum_required(VERSION 3.25)

get_filename_component(name "${TREE}" NAME)
set(record "${TREE}/junit.xml")
if(NOT EXISTS "${record}")
    message(FATAL_ERROR "the ${name} tree recorded no run of its tests: there is no ${record}")
endif()
# <testsuite ... tests="74" failures="0" disabled="0" skipped="0" ..., an
# attribute a line.
file(STRINGS "${record}" attributes REGEX "^\t(tests|failures|disabled|skipped)=\"[0-9]+\"$")
set(summary "")
foreach(attribute IN LISTS attributes)
    string(REGEX MATCH "([a-z]+)=\"([0-9]+)\"" pair "${attribute}")
    set(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    string(APPEND summary " ${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
endforeach()
string(STRIP "${summary}" summary)
foreach(field tests failures disabled skipped)
    if(NOT DEFINED ${field})
        message(FATAL_ERROR "the ${name} tree's record ${record} does not say how many tests were ${field}")
    endif()
endforeach()

execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${TREE}" --show-only=json-v1
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest does not list the tests of ${TREE} (${status})")
endif()
string(JSON listed LENGTH "${listing}" tests)
set(untimed "")
if(listed GREATER 0)
    math(EXPR last "${listed} - 1")
    foreach(i RANGE ${last})
        string(JSON test GET "${listing}" tests ${i} name)
        string(JSON properties ERROR_VARIABLE none GET "${listing}" tests ${i} properties)
        set(timeout "")
        if(NOT none)
            string(JSON count LENGTH "${properties}")
        else()
            set(count 0)
        endif()
        if(count GREATER 0)
            math(EXPR last_property "${count} - 1")
            foreach(j RANGE ${last_property})
                string(JSON property GET "${properties}" ${j} name)
                if(property STREQUAL "TIMEOUT")
                    string(JSON timeout GET "${properties}" ${j} value)
                endif()
            endforeach()
        endif()
        if(NOT timeout GREATER 0)
            list(APPEND untimed "${test}")
        endif()
    endforeach()
endif()

set(problems "")
if(NOT tests GREATER 0)
    list(APPEND problems "it ran no test")
elseif(NOT PART AND NOT tests EQUAL listed)
    list(APPEND problems "it ran ${tests} of the ${listed} tests that the tree lists")
endif()
if(failures GREATER 0)
    list(APPEND problems "${failures} failed")
endif()
if(untimed)
    string(JOIN " " untimed ${untimed})
    list(APPEND problems "these tests have no time limit: ${untimed}")
endif()
if(disabled GREATER 0 OR skipped GREATER 0)
    # <testcase name="windows" classname="windows" time="0" status="notrun">
    file(STRINGS "${record}" cases REGEX "<testcase name=\"[^\"]*\".* status=\"(notrun|disabled)\"")
    list(TRANSFORM cases REPLACE "^.*<testcase name=\"([^\"]*)\".*$" "\\1")
    string(JOIN " " cases ${cases})
    if(SKIPS)
        message("skipped: the ${name} tree did not run ${cases}")
    else()
        list(APPEND problems "it disabled or skipped ${cases}")
    endif()
endif()
if(problems)
    string(JOIN "; " problems ${problems})
    message(FATAL_ERROR "the ${name} tree's run does not pass (${summary}): ${problems}")
endif()
message("the ${name} tree: ${summary}, each of its ${listed} tests with a time limit")
