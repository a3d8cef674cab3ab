# dpkg-parsechangelog's reading of a CHANGELOG, the independent one that the
# checks hold the build's own (cmake/ReleaseFacts.cmake) to. It runs once,
# and each field named (Version, Maintainer, Timestamp, ...) is set in the
# caller as PREFIX<field>.
#
# Included: tulumaks_changelog_fields(CHANGELOG PREFIX FIELD...)
function(tulumaks_changelog_fields changelog prefix)
    execute_process(COMMAND dpkg-parsechangelog -l ${changelog} OUTPUT_VARIABLE parsed COMMAND_ERROR_IS_FATAL ANY)
    foreach(field ${ARGN})
        if(NOT parsed MATCHES "(^|\n)${field}: ([^\n]*)")
            message(FATAL_ERROR "dpkg-parsechangelog gives no ${field} for ${changelog}:\n${parsed}")
        endif()
        set(${prefix}${field} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endforeach()
endfunction()
