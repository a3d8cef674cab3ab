# Prints the named entries of a build tree's cache, NAME=value a line, as
# CMake's own load_cache reads them (an entry that the tree does not have
# prints as NAME=): for a script or a check outside CMake that needs what a
# tree was configured with.
#
#   cmake -DTREE=dir -DNAMES="name;name..." -P cache.cmake

cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED TREE OR NOT DEFINED NAMES OR NOT EXISTS "${TREE}/CMakeCache.txt")
    message(FATAL_ERROR "usage: cmake -DTREE=dir -DNAMES=\"name;...\" -P cache.cmake (a configured tree)")
endif()
load_cache("${TREE}" READ_WITH_PREFIX cached_ ${NAMES})
foreach(name IN LISTS NAMES)
    if(NOT DEFINED cached_${name})
        set(cached_${name} "")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${name}=${cached_${name}}")
endforeach()
