# Configures, builds and tests the Windows tree as the windows workflow
# preset does, but in the folder TREE, inside the tree that runs it, so that
# the source may be read-only: configured by the windows configure preset
# (with -B), built, and tested in the environment, with the jobs, of the
# windows test preset as CMakePresets.json gives them.
#
#   cmake -DSOURCE=dir -DTREE=dir -P windows_tree.cmake

cmake_minimum_required(VERSION 3.25)
file(READ ${SOURCE}/CMakePresets.json presets)

# The field of a preset of the kind (buildPresets, testPresets), or of the
# first of its bases that has it.
function(preset_field result kind name)
    string(JSON count LENGTH "${presets}" ${kind})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON this GET "${presets}" ${kind} ${i} name)
        if(NOT this STREQUAL name)
            continue()
        endif()
        string(JSON value ERROR_VARIABLE missing GET "${presets}" ${kind} ${i} ${ARGN})
        if(NOT missing)
            set(${result} "${value}" PARENT_SCOPE)
            return()
        endif()
        string(JSON base ERROR_VARIABLE orphan GET "${presets}" ${kind} ${i} inherits)
        if(NOT orphan)
            preset_field(value ${kind} ${base} ${ARGN})
            set(${result} "${value}" PARENT_SCOPE)
        endif()
        return()
    endforeach()
    set(${result} "" PARENT_SCOPE)
endfunction()

# The environment of the preset: its bases' first, then its own.
function(set_test_preset_environment name)
    string(JSON count LENGTH "${presets}" testPresets)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON this GET "${presets}" testPresets ${i} name)
        if(NOT this STREQUAL name)
            continue()
        endif()
        string(JSON base ERROR_VARIABLE orphan GET "${presets}" testPresets ${i} inherits)
        if(NOT orphan)
            set_test_preset_environment(${base})
        endif()
        string(JSON environment ERROR_VARIABLE none GET "${presets}" testPresets ${i} environment)
        if(none)
            return()
        endif()
        string(JSON variables LENGTH "${environment}")
        math(EXPR last_variable "${variables} - 1")
        foreach(j RANGE ${last_variable})
            string(JSON variable MEMBER "${environment}" ${j})
            string(JSON value GET "${environment}" ${variable})
            string(REPLACE "\${sourceDir}" "${SOURCE}" value "${value}")
            set(ENV{${variable}} "${value}")
        endforeach()
        return()
    endforeach()
    message(FATAL_ERROR "CMakePresets.json has no test preset ${name}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --preset windows -B ${TREE} WORKING_DIRECTORY ${SOURCE}
    COMMAND_ERROR_IS_FATAL ANY)
preset_field(jobs buildPresets windows jobs)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} --parallel ${jobs} COMMAND_ERROR_IS_FATAL ANY)
set_test_preset_environment(windows)
preset_field(jobs testPresets windows execution jobs)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${TREE} --parallel ${jobs} --output-on-failure
    --no-tests=error COMMAND_ERROR_IS_FATAL ANY)
