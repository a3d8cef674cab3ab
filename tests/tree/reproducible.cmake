# Builds the program and its package twice, from two copies of the source at
# different paths, seconds apart, one built inside its source folder and one
# outside it and reached through a symlink, in two builders' environments
# (below), with nothing set by the user, and checks that the two builds
# give byte-identical files, showing what differs with diffoscope when
# given. For Linux: the program in
# RelWithDebInfo (whose debug information would show a build path) and its
# Debian package; with a TOOLCHAIN for Windows: the program and its zip.
#
# The copies' CHANGELOG entry is of another version, a release candidate
# (2.7.9~rc3), whose numbers all differ from the release's, and dated another
# day, and their LICENSE names another year and holder: the second build's
# package, made under its private umask, must carry them, and be dated that
# day (package_check.cmake); for Linux, the first build's package made
# again with SOURCE_DATE_EPOCH set for cpack alone must be dated by that;
# and the first build, configured again with SOURCE_DATE_EPOCH, built and
# packaged, must be dated by it instead.
#
# The two builds' files are compared by compare_builds.cmake.
#
#   cmake -DSOURCE=dir -DWORK=dir [-DTOOLCHAIN=file -DOBJDUMP=objdump -DWINDRES=windres]
#         [-DDIFFOSCOPE=diffoscope] -P reproducible.cmake

cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/compare_builds.cmake)

unset(ENV{SOURCE_DATE_EPOCH})
if(TOOLCHAIN)
    set(configure -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
    set(artifacts tulumaks.exe tulumaks-*-win64.zip)
    set(generator ZIP)
else()
    set(configure -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    set(artifacts tulumaks tulumaks_*.deb)
    set(generator DEB)
endif()

file(REMOVE_RECURSE ${WORK})
# The second build is reached through a symlink, as a checkout may be: the
# compiler sees the real paths of its folders, the build the link's.
file(MAKE_DIRECTORY ${WORK}/second.real)
file(CREATE_LINK second.real ${WORK}/second SYMBOLIC)
include(${CMAKE_CURRENT_LIST_DIR}/../copy.cmake)
set(trees ${WORK}/one/src ${WORK}/second/source)
set(builds ${WORK}/one/src/build ${WORK}/second/build)
set(changelog_version 2.7.9~rc3)
set(changelog_day "Tue, 03 Mar 2026 04:05:06 +0000")
set(configure_epoch 1700000000)
# The builder's environment, varied as reprotest varies it, beside the path
# and the time: the first build in UTC, under umask 022, in a UTF-8 locale,
# the second in a zone 5:45 ahead of UTC, under umask 077, in the C locale
# but for its character type (in which CPack, through libarchive, cannot
# read a path with a letter beyond ASCII), each with a HOME of its own.
# in_0 and in_1 run a command in each.
set(environment_0 TZ=UTC0 LC_ALL=C.UTF-8 HOME=${WORK}/one/home)
set(umask_0 022)
set(environment_1 --unset=LC_ALL TZ=XST-05:45 LANG=C LC_CTYPE=C.UTF-8 HOME=${WORK}/second/home)
set(umask_1 077)
file(MAKE_DIRECTORY ${WORK}/one/home ${WORK}/second/home)
foreach(i 0 1)
    set(in_${i} ${CMAKE_COMMAND} -E env ${environment_${i}} bash -c "umask ${umask_${i}} && exec \"$@\"" bash)
endforeach()
# edit FILE FROM TO: FILE with the match of the regular expression FROM
# replaced, which must be there.
function(edit file from to)
    file(READ ${file} text)
    string(REGEX REPLACE "${from}" "${to}" edited "${text}")
    if(edited STREQUAL text)
        message(FATAL_ERROR "${file} has no text matching '${from}' to give the copies another release")
    endif()
    file(WRITE ${file} "${edited}")
endfunction()
foreach(i 0 1)
    list(GET trees ${i} tree)
    list(GET builds ${i} build)
    set(in ${in_${i}})
    tulumaks_copy_source(${SOURCE} ${tree})
    edit(${tree}/CHANGELOG "^tulumaks \\([^)]*\\)" "tulumaks (${changelog_version})")
    edit(${tree}/CHANGELOG "(\n -- [^\n]+>  )[^\n]+" "\\1${changelog_day}")
    edit(${tree}/LICENSE "\nCopyright \\(c\\) [^\n]+" "\nCopyright (c) 2031 Another Holder of tulumaks")
    execute_process(COMMAND ${in} ${CMAKE_COMMAND} -S ${tree} -B ${build} ${configure} OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${in} ${CMAKE_COMMAND} --build ${build} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${in} ${CMAKE_CPACK_COMMAND} WORKING_DIRECTORY ${build} OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    if(i EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 2)
    endif()
endforeach()

list(GET trees 0 first_tree)
list(GET trees 1 second_tree)
list(GET builds 0 first_build)
list(GET builds 1 second_build)
tulumaks_compare_builds(${first_build} ${second_build} ${artifacts})

# Dated by CHANGELOG, and by SOURCE_DATE_EPOCH when it is set.
set(check ${CMAKE_COMMAND} --warn-uninitialized -DGENERATOR=${generator})
if(TOOLCHAIN)
    list(APPEND check -DOBJDUMP=${OBJDUMP} -DWINDRES=${WINDRES})
endif()
execute_process(COMMAND ${check} -DPACKAGE_DIRECTORY=${second_build} -DBUILD=${second_build} -DSOURCE=${second_tree}
    -P ${CMAKE_CURRENT_LIST_DIR}/package_check.cmake COMMAND_ERROR_IS_FATAL ANY)
# pack BUILD FOLDER [VARIABLE=value...]: the build's package made again in
# FOLDER, in the second builder's environment, with those variables set.
function(pack build folder)
    file(REMOVE_RECURSE ${folder})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${ARGN} ${in_1} ${CMAKE_CPACK_COMMAND}
        -B ${folder} --config ${build}/CPackConfig.cmake OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endfunction()
if(NOT TOOLCHAIN)
    pack(${first_build} ${WORK}/package_epoch SOURCE_DATE_EPOCH=1600000000)
    execute_process(COMMAND ${check} -DPACKAGE_DIRECTORY=${WORK}/package_epoch -DBUILD=${first_build}
        -DSOURCE=${first_tree} -DPACK_EPOCH=1600000000 -P ${CMAKE_CURRENT_LIST_DIR}/package_check.cmake
        COMMAND_ERROR_IS_FATAL ANY)
endif()
# The first build, configured again with SOURCE_DATE_EPOCH, built and
# packaged.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${configure_epoch} ${in_0} ${CMAKE_COMMAND}
    -S ${first_tree} -B ${first_build} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${in_0} ${CMAKE_COMMAND} --build ${first_build} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
pack(${first_build} ${WORK}/package_configured_epoch)
execute_process(COMMAND ${check} -DPACKAGE_DIRECTORY=${WORK}/package_configured_epoch -DBUILD=${first_build}
    -DSOURCE=${first_tree} -DEPOCH=${configure_epoch} -P ${CMAKE_CURRENT_LIST_DIR}/package_check.cmake
    COMMAND_ERROR_IS_FATAL ANY)
