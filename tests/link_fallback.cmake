# Configures and builds the program from scratch, as a user would, with the
# compiler CXX refusing the link flags in REFUSE; checks that the build chose
# the link EXPECTED and that the program still prints the golden bytes.
#
#   cmake -DSOURCE=dir -DBUILD=dir -DCXX=compiler -DREFUSE="flags" -DEXPECTED=mode -DGOLDEN=file
#         -P link_fallback.cmake

set(ENV{TULUMAKS_REAL_CXX} "${CXX}")
set(ENV{TULUMAKS_REFUSE_LINK} "${REFUSE}")
file(REMOVE_RECURSE ${BUILD})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -DCMAKE_CXX_COMPILER=${SOURCE}/tests/refusing-cxx
    OUTPUT_VARIABLE configure_out COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(STRINGS ${BUILD}/CMakeCache.txt linked REGEX "^TULUMAKS_LINKED:")
if(NOT linked STREQUAL "TULUMAKS_LINKED:INTERNAL=${EXPECTED}")
    message(FATAL_ERROR "refusing '${REFUSE}': expected a ${EXPECTED} link, got '${linked}'\n${configure_out}")
endif()

set(EXE ${BUILD}/tulumaks)
set(OUT ${BUILD}/out)
include(${CMAKE_CURRENT_LIST_DIR}/golden.cmake)
