# The tests' one reader of what CTest writes and lists: the record of a
# tree's run (the JUnit file that the test presets write, read with xmllint,
# an XML reader) and the tree's listing of its tests (ctest's json-v1), and
# the verdict on a run that stands on both.
#
# The verdict: the record shows tests run and none failed, disabled or
# skipped, and each test that the tree lists has a time limit, so that a
# hang fails by name. By default the run must have run every test that the
# tree lists; with PART=ON it may be a part of them (a test preset that
# filters some out). With SKIPS=ON, the tests that the run disabled or
# skipped are named on a line that begins "skipped: " instead of failing
# the verdict (a tree outside CI, whose tools may be missing; the caller
# then skips).
#
#   cmake -DTREE=dir [-DPART=ON] [-DSKIPS=ON] -P verdict.cmake
#
# A listing: the tests that ctest selects in the tree with the arguments
# SELECT (as `-L lint`, a list), or that a listing ctest wrote with
# --show-only=json-v1 (the file LISTING) holds, one a line: "name" by
# default, "command" for the words of each one's command, a line each.
#
#   cmake -DTREE=dir -DSELECT="arguments" [-DSHOW=name|command] -P verdict.cmake
#   cmake -DLISTING=file [-DSHOW=name|command] -P verdict.cmake
#
# What a run passed: the names of the tests that its record shows run and
# passed, one a line.
#
#   cmake -DTREE=dir -DPASSED=ON -P verdict.cmake
#
# The listing is asked of a stand-in folder whose tests are the tree's, so
# that it never rewrites the tree's own record of a run in progress
# (Testing/Temporary).
#
# Included: tulumaks_listing(RESULT TREE [ARGUMENT...]), the json-v1 of the
# tests selected; tulumaks_record(PREFIX TREE), which sets PREFIXtests,
# PREFIXfailures, PREFIXdisabled and PREFIXskipped, the counts, and
# PREFIXnot_passed, "name (how)" for each test that did not pass.

cmake_minimum_required(VERSION 3.25)

function(tulumaks_listing result tree)
    get_filename_component(tree "${tree}" ABSOLUTE)
    string(RANDOM LENGTH 12 id)
    set(stand_in "${tree}/Testing/listing-${id}")
    file(MAKE_DIRECTORY "${stand_in}")
    file(WRITE "${stand_in}/CTestTestfile.cmake" "subdirs([==[${tree}]==])\n")
    execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" --show-only=json-v1 ${ARGN} WORKING_DIRECTORY "${stand_in}"
        OUTPUT_VARIABLE listing ERROR_VARIABLE error RESULT_VARIABLE status)
    file(REMOVE_RECURSE "${stand_in}")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "ctest does not list the tests of ${tree} (${status}): ${error}")
    endif()
    set(${result} "${listing}" PARENT_SCOPE)
endfunction()

# xmllint's answer to an XPath expression on the record.
function(tulumaks_xpath result record expression)
    execute_process(COMMAND xmllint --xpath "${expression}" "${record}" OUTPUT_VARIABLE value ERROR_VARIABLE error
        RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "xmllint (which .ci/packages names) cannot read ${record} (${status}): ${error}")
    endif()
    set(${result} "${value}" PARENT_SCOPE)
endfunction()

function(tulumaks_record prefix tree)
    get_filename_component(name "${tree}" NAME)
    set(record "${tree}/junit.xml")
    if(NOT EXISTS "${record}")
        message(FATAL_ERROR "the ${name} tree recorded no run of its tests: there is no ${record}")
    endif()
    set(fields tests failures disabled skipped)
    tulumaks_xpath(values "${record}"
        "concat(/testsuite/@tests,' ',/testsuite/@failures,' ',/testsuite/@disabled,' ',/testsuite/@skipped)")
    string(REPLACE " " ";" values " ${values}")  # an empty field keeps its place
    list(REMOVE_AT values 0)
    foreach(i RANGE 3)
        list(GET fields ${i} field)
        list(GET values ${i} value)
        if(NOT value MATCHES "^[0-9]+$")
            message(FATAL_ERROR "the ${name} tree's record ${record} does not say how many tests were ${field}")
        endif()
        set(${prefix}${field} ${value} PARENT_SCOPE)
    endforeach()
    set(not_passed "")
    set(case "//testcase[@status!='run']")
    tulumaks_xpath(count "${record}" "count(${case})")
    if(count GREATER 0)
        foreach(i RANGE 1 ${count})
            tulumaks_xpath(test "${record}" "string((${case})[${i}]/@name)")
            tulumaks_xpath(how "${record}" "string((${case})[${i}]/@status)")
            tulumaks_xpath(why "${record}" "string((${case})[${i}]/skipped/@message)")
            if(NOT why STREQUAL "")
                set(how "${how}: ${why}")
            endif()
            list(APPEND not_passed "${test} (${how})")
        endforeach()
    endif()
    set(${prefix}not_passed "${not_passed}" PARENT_SCOPE)
endfunction()

# A property of a test (an item of a listing's tests), or nothing.
function(tulumaks_listed_property result test property)
    set(${result} "" PARENT_SCOPE)
    string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
    if(none)
        return()
    endif()
    string(JSON count LENGTH "${properties}")
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(j RANGE ${last})
            string(JSON name GET "${properties}" ${j} name)
            if(name STREQUAL property)
                string(JSON value GET "${properties}" ${j} value)
                set(${result} "${value}" PARENT_SCOPE)
            endif()
        endforeach()
    endif()
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    return()
endif()
set(usage "usage: cmake -DTREE=dir [-DPART=ON] [-DSKIPS=ON] -P verdict.cmake, "
    "cmake -DTREE=dir -DSELECT=arguments | -DLISTING=file [-DSHOW=name|command] -P verdict.cmake, or "
    "cmake -DTREE=dir -DPASSED=ON -P verdict.cmake")
foreach(option PART SKIPS PASSED)
    if(NOT DEFINED ${option})
        set(${option} OFF)
    endif()
endforeach()

if(DEFINED SELECT OR DEFINED LISTING)
    if(NOT DEFINED SHOW)
        set(SHOW name)
    endif()
    if(DEFINED LISTING)
        file(READ "${LISTING}" listing)
    else()
        tulumaks_listing(listing "${TREE}" ${SELECT})
    endif()
    # What a tree's listing shows is kept in the tree by the hash of the
    # listing's bytes, so that a listing that several tests of a run ask for
    # is read once: CMake reads the whole text anew for each test.
    set(kept "")
    if(DEFINED TREE)
        string(SHA256 key "${SHOW}\n${listing}")
        set(kept "${TREE}/Testing/listings/${key}")
    endif()
    if(NOT kept STREQUAL "" AND EXISTS "${kept}")
        file(READ "${kept}" lines)
    else()
        string(JSON selected LENGTH "${listing}" tests)
        set(lines "")
        if(selected GREATER 0)
            math(EXPR last "${selected} - 1")
            foreach(i RANGE ${last})
                # (Each test read apart, once.)
                string(JSON test GET "${listing}" tests ${i})
                string(JSON shown GET "${test}" name)
                if(SHOW STREQUAL "command")
                    string(JSON words LENGTH "${test}" command)
                    math(EXPR last_word "${words} - 1")
                    foreach(w RANGE ${last_word})
                        string(JSON word GET "${test}" command ${w})
                        string(APPEND lines "${word}\n")
                    endforeach()
                    continue()
                endif()
                string(APPEND lines "${shown}\n")
            endforeach()
        endif()
        if(NOT kept STREQUAL "")
            # (Written whole under a name of its own, then renamed: a test
            # that reads it beside sees all of it or none.)
            string(RANDOM LENGTH 12 id)
            file(WRITE "${kept}.${id}" "${lines}")
            file(RENAME "${kept}.${id}" "${kept}")
        endif()
    endif()
    # Printed at once, as they are (a message would wrap them).
    string(REGEX REPLACE "\n$" "" lines "${lines}")
    if(NOT lines STREQUAL "")
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${lines}")
    endif()
    return()
endif()
if(NOT DEFINED TREE)
    message(FATAL_ERROR ${usage})
endif()
get_filename_component(name "${TREE}" NAME)

if(PASSED)
    set(record "${TREE}/junit.xml")
    if(NOT EXISTS "${record}")
        message(FATAL_ERROR "the ${name} tree recorded no run of its tests: there is no ${record}")
    endif()
    set(case "//testcase[@status='run']")
    tulumaks_xpath(count "${record}" "count(${case})")
    set(lines "")
    if(count GREATER 0)
        foreach(i RANGE 1 ${count})
            tulumaks_xpath(test "${record}" "string((${case})[${i}]/@name)")
            list(APPEND lines "${test}")
        endforeach()
        string(JOIN "\n" lines ${lines})
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${lines}")
    endif()
    return()
endif()

tulumaks_record(run_ "${TREE}")
set(summary "${run_tests} run, ${run_failures} failed, ${run_disabled} disabled, ${run_skipped} skipped")

tulumaks_listing(listing "${TREE}")
string(JSON listed LENGTH "${listing}" tests)
set(untimed "")
if(listed GREATER 0)
    math(EXPR last "${listed} - 1")
    foreach(i RANGE ${last})
        string(JSON test GET "${listing}" tests ${i})
        string(JSON test_name GET "${test}" name)
        tulumaks_listed_property(timeout "${test}" TIMEOUT)
        if(NOT timeout GREATER 0)
            list(APPEND untimed "${test_name}")
        endif()
    endforeach()
endif()

set(problems "")
if(NOT run_tests GREATER 0)
    list(APPEND problems "it ran no test")
elseif(NOT PART AND NOT run_tests EQUAL listed)
    list(APPEND problems "it ran ${run_tests} of the ${listed} tests that the tree lists")
endif()
if(run_failures GREATER 0)
    list(APPEND problems "${run_failures} failed")
endif()
if(untimed)
    string(JOIN " " untimed ${untimed})
    list(APPEND problems "these tests have no time limit: ${untimed}")
endif()
set(skipped OFF)
if(run_disabled GREATER 0 OR run_skipped GREATER 0)
    set(did_not_run "")
    foreach(test IN LISTS run_not_passed)
        if(NOT test MATCHES " [(]fail")
            list(APPEND did_not_run "${test}")
        endif()
    endforeach()
    string(JOIN ", " did_not_run ${did_not_run})
    if(SKIPS)
        message("skipped: the ${name} tree did not run ${did_not_run}")
        set(skipped ON)
    else()
        list(APPEND problems "it disabled or skipped ${did_not_run}")
    endif()
endif()
if(problems)
    string(JOIN "; " problems ${problems})
    message(FATAL_ERROR "the ${name} tree's run does not pass (${summary}): ${problems}")
endif()
if(PART)
    set(ran "it ran ${run_tests} of the ${listed} tests that it lists, those that its test preset selects")
else()
    set(ran "it ran every one of the ${listed} tests that it lists")
endif()
if(skipped)
    set(none "none failed")
else()
    set(none "none failed, was disabled or was skipped")
endif()
message("the ${name} tree: ${ran}; ${none}; each of the ${listed} has a time limit")
