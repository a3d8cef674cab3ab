# Builds the program and its package twice, from two copies of the source at
# different paths, seconds apart, with nothing set by the user, and checks
# that the two builds give byte-identical files. For Linux: the program in
# RelWithDebInfo (whose debug information would show a build path) and its
# Debian package; with a TOOLCHAIN for Windows: the program and its zip.
#
#   cmake -DSOURCE=dir -DWORK=dir [-DTOOLCHAIN=file] -P reproducible.cmake

unset(ENV{SOURCE_DATE_EPOCH})
if(TOOLCHAIN)
    set(configure -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
    set(artifacts tulumaks.exe tulumaks-*-win64.zip)
else()
    set(configure -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    set(artifacts tulumaks tulumaks_*.deb)
endif()

file(REMOVE_RECURSE ${WORK})
set(trees ${WORK}/one/src ${WORK}/second/source)
foreach(tree ${trees})
    file(COPY ${SOURCE}/ DESTINATION ${tree} PATTERN build EXCLUDE PATTERN .git EXCLUDE)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${tree}/build ${configure} OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${tree}/build OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_CPACK_COMMAND} WORKING_DIRECTORY ${tree}/build OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 2)
endforeach()

set(differ "")
foreach(pattern ${artifacts})
    list(TRANSFORM trees APPEND /build/${pattern} OUTPUT_VARIABLE globs)
    file(GLOB files ${globs})
    list(LENGTH files count)
    if(NOT count EQUAL 2)
        message(FATAL_ERROR "expected one ${pattern} in each build, found: ${files}")
    endif()
    list(GET files 0 first)
    list(GET files 1 second)
    file(SHA256 ${first} first_sum)
    file(SHA256 ${second} second_sum)
    message(STATUS "${first_sum}  ${first}\n-- ${second_sum}  ${second}")
    if(NOT first_sum STREQUAL second_sum)
        string(APPEND differ " ${pattern}")
    endif()
endforeach()
if(differ)
    message(FATAL_ERROR "the two builds differ in:${differ}")
endif()
