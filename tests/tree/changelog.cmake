# dpkg-parsechangelog's reading of a CHANGELOG, the independent one that the
# checks hold the build's own (cmake/ReleaseFacts.cmake) to. It runs once,
# and each field named (Version, Maintainer, Timestamp, ...) is set in the
# caller as PREFIX<field>.
#
# Included: tulumaks_changelog_fields(CHANGELOG PREFIX FIELD...). Run as a
# script, it prints the field, for a check outside CMake:
#
#   cmake -DCHANGELOG=file -DFIELD=name -P changelog.cmake
function(tulumaks_changelog_fields changelog prefix)
    execute_process(COMMAND dpkg-parsechangelog -l ${changelog} OUTPUT_VARIABLE parsed COMMAND_ERROR_IS_FATAL ANY)
    foreach(field ${ARGN})
        if(NOT parsed MATCHES "(^|\n)${field}: ([^\n]*)")
            message(FATAL_ERROR "dpkg-parsechangelog gives no ${field} for ${changelog}:\n${parsed}")
        endif()
        set(${prefix}${field} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    tulumaks_changelog_fields(${CHANGELOG} read_ ${FIELD})
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${read_${FIELD}}")
endif()
