# Prints a field of a preset of CMakePresets.json, found by its name, or of
# the first of its bases that has it; nothing when none has it.
#
#   cmake -DPRESETS=file -DKIND=configurePresets|buildPresets|... -DNAME=preset -DFIELD=name
#         -P preset_field.cmake

cmake_minimum_required(VERSION 3.25)
file(READ ${PRESETS} presets)
string(JSON count LENGTH "${presets}" ${KIND})
math(EXPR last "${count} - 1")
set(name ${NAME})
while(NOT name STREQUAL "")
    set(next "")
    foreach(i RANGE ${last})
        string(JSON this GET "${presets}" ${KIND} ${i} name)
        if(this STREQUAL name)
            string(JSON value ERROR_VARIABLE missing GET "${presets}" ${KIND} ${i} ${FIELD})
            if(NOT missing)
                execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${value}")
                return()
            endif()
            string(JSON next ERROR_VARIABLE orphan GET "${presets}" ${KIND} ${i} inherits)
            if(orphan)
                set(next "")
            endif()
        endif()
    endforeach()
    set(name "${next}")
endwhile()
