# The tests' reading of the release's facts, apart from the build's own
# (cmake/ReleaseFacts.cmake), which the checks hold it to: CHANGELOG's
# through dpkg-parsechangelog, run once, each field named (Version,
# Maintainer, Timestamp, ...) set in the caller as PREFIX<field>; and
# LICENSE's, its copyright ("YEAR HOLDER"), its holder and its permission
# notice (from "Permission is hereby granted" to its end), set as
# PREFIXcopyright, PREFIXholder and PREFIXpermission.
#
# Included: tulumaks_changelog_fields(CHANGELOG PREFIX FIELD...) and
# tulumaks_licence_fields(LICENSE PREFIX). Run as a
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

function(tulumaks_licence_fields licence prefix)
    file(READ ${licence} text)
    if(NOT text MATCHES "(^|\n)Copyright \\(c\\) (([0-9]+) ([^\n]+))\n")
        message(FATAL_ERROR "${licence} has no line 'Copyright (c) YEAR HOLDER'")
    endif()
    set(${prefix}copyright "${CMAKE_MATCH_2}" PARENT_SCOPE)
    set(${prefix}holder "${CMAKE_MATCH_4}" PARENT_SCOPE)
    string(REGEX MATCH "Permission is hereby granted.*" permission "${text}")
    string(STRIP "${permission}" permission)
    set(${prefix}permission "${permission}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    tulumaks_changelog_fields(${CHANGELOG} read_ ${FIELD})
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${read_${FIELD}}")
endif()
