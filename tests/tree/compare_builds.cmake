# The comparison of two builds: each artifact (a glob) is one file in each of
# the two folders, the same bytes in both (the tests' comparison of bytes,
# tests/expect.cmake); where they differ, diffoscope, when given, shows how,
# for the first artifact that differs (a package holds the program, and
# would show the same again).
#
# Included: tulumaks_compare_builds(FIRST SECOND ARTIFACT...). Run as a
# script, it compares two folders:
#
#   cmake -DFIRST=dir -DSECOND=dir -DARTIFACTS="glob;..." [-DDIFFOSCOPE=diffoscope] -P compare_builds.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../expect.cmake)

function(tulumaks_compare_builds first_folder second_folder)
    set(differ "")
    foreach(pattern ${ARGN})
        file(GLOB first ${first_folder}/${pattern})
        file(GLOB second ${second_folder}/${pattern})
        list(LENGTH first first_count)
        list(LENGTH second second_count)
        if(NOT first_count EQUAL 1 OR NOT second_count EQUAL 1)
            message(FATAL_ERROR "expected one ${pattern} in each build, found: ${first} and ${second}")
        endif()
        tulumaks_first_difference(difference ${first} ${second})
        if(difference STREQUAL "")
            message(STATUS "the same bytes: ${first} and ${second}")
            continue()
        endif()
        message("${first} and ${second} differ ${difference}")
        if(DIFFOSCOPE AND NOT differ)
            execute_process(COMMAND ${DIFFOSCOPE} --no-progress --text - ${first} ${second}
                OUTPUT_VARIABLE shown ERROR_VARIABLE shown)
            string(SUBSTRING "${shown}" 0 4000 shown)
            message("diffoscope ${first} ${second}:\n${shown}")
        endif()
        string(APPEND differ " ${pattern}")
    endforeach()
    if(differ)
        message(FATAL_ERROR "the two builds differ in:${differ}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED DIFFOSCOPE)
        set(DIFFOSCOPE "")
    endif()
    tulumaks_compare_builds(${FIRST} ${SECOND} ${ARTIFACTS})
endif()
