# Configures a cross tree for each case of a table, with this host's
# compiler standing in for the cross compiler, and checks the Debian
# architecture that its package is marked for: the one that the tree is
# given (as a platform's preset gives it), and where none is, a tree that
# says that it makes no package and still builds the program.
#
#   cmake -DSOURCE=dir -DWORK=dir -DCXX=compiler -P processor_check.cmake

cmake_minimum_required(VERSION 3.25)

# The architecture as CPack reads it: its configuration, read as CMake reads
# it, in a scope of its own.
function(cpack_architecture result config)
    include(${config})
    set(${result} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}" PARENT_SCOPE)
endfunction()

# processor:the Debian architecture given ("-": none).
set(cases aarch64:arm64 mips:-)
file(REMOVE_RECURSE ${WORK})
foreach(case IN LISTS cases)
    string(REPLACE ":" ";" case ${case})
    list(GET case 0 processor)
    list(GET case 1 want)
    set(tree ${WORK}/${processor})
    file(WRITE ${tree}.toolchain.cmake "set(CMAKE_SYSTEM_NAME Linux)\nset(CMAKE_SYSTEM_PROCESSOR ${processor})\n"
        "set(CMAKE_CXX_COMPILER ${CXX})\n")
    set(given "")
    if(NOT want STREQUAL "-")
        set(given -DTULUMAKS_DEBIAN_ARCHITECTURE=${want})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${tree} -DCMAKE_TOOLCHAIN_FILE=${tree}.toolchain.cmake ${given}
        OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${processor}: the configure step failed (${status}):\n${log}")
    endif()
    # The architecture is the configure step's; a tree without one still
    # builds the program.
    if(want STREQUAL "-")
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree} OUTPUT_VARIABLE build ERROR_VARIABLE build
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR NOT EXISTS ${tree}/tulumaks)
            message(FATAL_ERROR "${processor}: the build failed (${status}):\n${build}")
        endif()
    endif()
    set(got -)
    if(EXISTS ${tree}/CPackConfig.cmake)
        cpack_architecture(got ${tree}/CPackConfig.cmake)
    endif()
    string(REGEX REPLACE "[ \n]+" " " flat "${log}")
    if(NOT got STREQUAL want)
        message(FATAL_ERROR "${processor}: packaged for '${got}', not '${want}'")
    elseif(want STREQUAL "-" AND NOT flat MATCHES "no Debian architecture is given for this cross tree")
        message(FATAL_ERROR "${processor}: no package, and the configure step does not say why:\n${log}")
    endif()
    message(STATUS "${processor}: packaged for ${got}")
endforeach()
