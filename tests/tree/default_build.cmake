# Configures and builds the program from scratch, as a user would, with the
# compiler CXX refusing the link flags in REFUSE (through default_build_cxx),
# with no GoogleTest to be found, and checks the result: an optimized release
# without the tests, the link EXPECTED both as the build reports it and in
# the program itself, its warnings on and not errors (in the command that
# compiled main.cpp, as the compiler was given it), and the golden bytes
# (HINT: what to do when they differ).
#
#   cmake -DSOURCE=dir -DBUILD=dir -DCXX=compiler -DREFUSE="flags" -DEXPECTED=link -DREADELF=readelf
#         -DGOLDEN=file -DHINT=text -P default_build.cmake

cmake_minimum_required(VERSION 3.25)

# Nothing chosen by the user: no build type from the environment either.
unset(ENV{CMAKE_BUILD_TYPE})
set(ENV{TULUMAKS_REAL_CXX} "${CXX}")
set(ENV{TULUMAKS_REFUSE_LINK} "${REFUSE}")
set(ENV{TULUMAKS_CXX_LOG} ${BUILD}.commands)
file(REMOVE_RECURSE ${BUILD} ${BUILD}.commands)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD}
    -DCMAKE_CXX_COMPILER=${SOURCE}/tests/tree/default_build_cxx -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
    OUTPUT_VARIABLE configure_out COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(EXE ${BUILD}/tulumaks)

# The program is compiled with the strict warnings, and no warning stops a
# user's build.
file(STRINGS ${BUILD}.commands compile ENCODING UTF-8 REGEX " -c .*/main[.]cpp( |$)")
if(NOT compile MATCHES "(^| )-Wall( |$)" OR compile MATCHES "-Werror")
    message(FATAL_ERROR "main.cpp is not compiled with the warnings, or they stop the build: '${compile}'")
endif()
message(STATUS "main.cpp compiled with: ${compile}")

load_cache(${BUILD} READ_WITH_PREFIX build_ TULUMAKS_LINK_CHOSEN CMAKE_BUILD_TYPE TULUMAKS_TESTS)
if(NOT build_CMAKE_BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "with no build type chosen, the build is not the optimized release, but "
        "'${build_CMAKE_BUILD_TYPE}'")
endif()
if(NOT build_TULUMAKS_TESTS STREQUAL "OFF" OR EXISTS ${BUILD}/tests)
    message(FATAL_ERROR "the default build builds the tests: TULUMAKS_TESTS is '${build_TULUMAKS_TESTS}'")
endif()
if(NOT build_TULUMAKS_LINK_CHOSEN STREQUAL EXPECTED)
    message(FATAL_ERROR "refusing '${REFUSE}': expected a ${EXPECTED} link, got '${build_TULUMAKS_LINK_CHOSEN}'\n"
        "${configure_out}")
endif()

# The program itself: a static one has no program interpreter and needs no
# shared library; one with a static runtime needs neither libstdc++ nor
# libgcc_s; a dynamic one needs libstdc++.
execute_process(COMMAND ${READELF} -lW ${EXE} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${READELF} -dW ${EXE} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
set(wrong OFF)
if(EXPECTED STREQUAL "static" AND (headers MATCHES "program interpreter" OR needed))
    set(wrong ON)
elseif(EXPECTED STREQUAL "static-runtime" AND needed MATCHES "libstdc\\+\\+|libgcc_s")
    set(wrong ON)
elseif(EXPECTED STREQUAL "dynamic" AND NOT needed MATCHES "libstdc\\+\\+")
    set(wrong ON)
endif()
if(wrong)
    message(FATAL_ERROR "${EXE} is not linked ${EXPECTED}:\n${headers}\n${needed}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../expect.cmake)
tulumaks_expect(GOLDEN ${GOLDEN} OUT ${BUILD}/out HINT ${HINT} COMMAND ${EXE})
