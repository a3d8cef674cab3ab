# A field of a preset of CMakePresets.json, found by its name, or of the
# first of its bases that has it; nothing when none has it.
#
# Included: tulumaks_preset_field(RESULT PRESETS-FILE KIND NAME FIELD...).
# Run as a script, it prints the field:
#
#   cmake -DPRESETS=file -DKIND=configurePresets|buildPresets|... -DNAME=preset -DFIELD=name
#         -P preset_field.cmake

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()
function(tulumaks_preset_field result file kind name)
    set(${result} "" PARENT_SCOPE)
    file(READ ${file} presets)
    string(JSON count LENGTH "${presets}" ${kind})
    math(EXPR last "${count} - 1")
    while(NOT name STREQUAL "")
        set(next "")
        foreach(i RANGE ${last})
            string(JSON this GET "${presets}" ${kind} ${i} name)
            if(this STREQUAL name)
                string(JSON value ERROR_VARIABLE missing GET "${presets}" ${kind} ${i} ${ARGN})
                if(NOT missing)
                    set(${result} "${value}" PARENT_SCOPE)
                    return()
                endif()
                string(JSON next ERROR_VARIABLE orphan GET "${presets}" ${kind} ${i} inherits)
                if(orphan)
                    set(next "")
                endif()
            endif()
        endforeach()
        set(name "${next}")
    endwhile()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    tulumaks_preset_field(value ${PRESETS} ${KIND} ${NAME} ${FIELD})
    if(NOT value STREQUAL "")
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
    endif()
endif()
