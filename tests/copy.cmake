# The tests' one copy of the source: every file and folder at the top of
# FROM but its build folder and git's, copied into TO as they are (their
# modes kept), after everything in TO but TO's own build folder is removed,
# so that a copy keeps its build trees from one run to the next. FROM is
# read through its real path: a checkout reached through a symlink is
# copied, not the link.
#
#   cmake -DFROM=dir -DTO=dir -P copy.cmake
#
# Included: tulumaks_copy_source(FROM TO).

cmake_minimum_required(VERSION 3.25)

function(tulumaks_copy_source from to)
    file(REAL_PATH "${from}" from)
    file(MAKE_DIRECTORY "${to}")
    file(GLOB old LIST_DIRECTORIES true "${to}/*")
    foreach(entry IN LISTS old)
        get_filename_component(name "${entry}" NAME)
        if(NOT name STREQUAL "build")
            file(REMOVE_RECURSE "${entry}")
        endif()
    endforeach()
    file(GLOB entries LIST_DIRECTORIES true "${from}/*")
    foreach(entry IN LISTS entries)
        get_filename_component(name "${entry}" NAME)
        if(NOT name STREQUAL "build" AND NOT name STREQUAL ".git")
            file(COPY "${entry}" DESTINATION "${to}")
        endif()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT DEFINED FROM OR NOT DEFINED TO)
        message(FATAL_ERROR "usage: cmake -DFROM=dir -DTO=dir -P copy.cmake")
    endif()
    tulumaks_copy_source("${FROM}" "${TO}")
endif()
