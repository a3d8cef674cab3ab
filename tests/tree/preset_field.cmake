# The presets file's reader: a field of a preset of CMakePresets.json, found
# by its name, or of the first of its bases that has it; nothing when none
# has it. And a field of every preset of a kind that is not hidden: the
# values that they have, each once, an array's items one by one.
#
# Included: tulumaks_preset_field(RESULT PRESETS-FILE KIND NAME FIELD...),
#           tulumaks_preset_items(RESULT PRESETS-FILE KIND NAME FIELD...), the
#           field as a list, and
#           tulumaks_preset_values(RESULT PRESETS-FILE KIND FIELD...).
# Run as a script, it prints the field, or without NAME the values, one a
# line:
#
#   cmake -DPRESETS=file -DKIND=configurePresets|buildPresets|... [-DNAME=preset] -DFIELD=name[;name...]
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

# The field as a list: an array's items, or the one value.
function(tulumaks_preset_items result file kind name)
    tulumaks_preset_field(value ${file} ${kind} ${name} ${ARGN})
    set(items "")
    if(value MATCHES "^\\[")
        string(JSON count LENGTH "${value}")
        if(count GREATER 0)
            math(EXPR last "${count} - 1")
            foreach(i RANGE ${last})
                string(JSON item GET "${value}" ${i})
                list(APPEND items "${item}")
            endforeach()
        endif()
    elseif(NOT value STREQUAL "")
        set(items "${value}")
    endif()
    set(${result} "${items}" PARENT_SCOPE)
endfunction()

function(tulumaks_preset_values result file kind)
    file(READ ${file} presets)
    string(JSON count LENGTH "${presets}" ${kind})
    math(EXPR last "${count} - 1")
    set(values "")
    foreach(i RANGE ${last})
        string(JSON name GET "${presets}" ${kind} ${i} name)
        string(JSON hidden ERROR_VARIABLE visible GET "${presets}" ${kind} ${i} hidden)
        if(NOT visible AND hidden)
            continue()
        endif()
        tulumaks_preset_items(items ${file} ${kind} ${name} ${ARGN})
        list(APPEND values ${items})
    endforeach()
    list(REMOVE_DUPLICATES values)
    set(${result} "${values}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(DEFINED NAME)
        tulumaks_preset_field(value ${PRESETS} ${KIND} ${NAME} ${FIELD})
        if(NOT value STREQUAL "")
            execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
        endif()
    else()
        tulumaks_preset_values(values ${PRESETS} ${KIND} ${FIELD})
        foreach(value IN LISTS values)
            execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
        endforeach()
    endif()
endif()
