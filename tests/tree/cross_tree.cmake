# Configures, builds and tests a cross tree (windows, aarch64) as its
# workflow preset does, but in the folder TREE, inside the tree that runs it,
# so that the source may be read-only: configured by the PRESET configure
# preset (with -B), built, and tested in the environment, with the jobs, of
# its build and test presets as CMakePresets.json gives them.
#
#   cmake -DSOURCE=dir -DPRESET=name -DTREE=dir -P cross_tree.cmake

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

# The nested configure stops if the tree it makes is not a cross tree (see
# tests/CMakeLists.txt).
set(ENV{TULUMAKS_IN_CROSS_TEST} ${PRESET})
execute_process(COMMAND ${CMAKE_COMMAND} --preset ${PRESET} -B ${TREE} WORKING_DIRECTORY ${SOURCE}
    COMMAND_ERROR_IS_FATAL ANY)
preset_field(jobs buildPresets ${PRESET} jobs)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} --parallel ${jobs} COMMAND_ERROR_IS_FATAL ANY)
set_test_preset_environment(${PRESET})
preset_field(jobs testPresets ${PRESET} execution jobs)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${TREE} --parallel ${jobs} --output-on-failure
    --no-tests=error COMMAND_ERROR_IS_FATAL ANY)
