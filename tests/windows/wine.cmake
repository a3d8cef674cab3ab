# The Windows tree's suite runs under Wine. GoogleTest is built here from its
# source with the same compiler, and every test runs in a Wine prefix of this
# tree's own, made by the build, with no display. Every Windows program runs
# through wine-run (see there), and the prefix and the server are made by
# wine-setup.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The Windows tests need Wine (apt-get install wine64)")
endif()
if(NOT EXISTS ${TULUMAKS_GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "The Windows tests build GoogleTest from its source, which is not in "
        "${TULUMAKS_GTEST_SOURCE_DIR} (apt-get install googletest, or set TULUMAKS_GTEST_SOURCE_DIR)")
endif()
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <mutex>\nstd::mutex m;\nint main() { std::lock_guard<std::mutex> g(m); }"
    TULUMAKS_CXX_HAS_MUTEX)
if(NOT TULUMAKS_CXX_HAS_MUTEX)
    message(FATAL_ERROR "GoogleTest needs std::mutex, which ${CMAKE_CXX_COMPILER} lacks: use the "
        "posix-threads compiler, x86_64-w64-mingw32-g++-posix (apt-get install g++-mingw-w64-x86-64-posix)")
endif()

set(BUILD_GMOCK OFF CACHE BOOL "Build GoogleMock with GoogleTest")
set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest")
add_subdirectory(${TULUMAKS_GTEST_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
# The test programs, like the program, need no DLL beyond Windows' own.
add_link_options(-static)

set(wine ${CMAKE_CROSSCOMPILING_EMULATOR})
get_filename_component(wine_dir ${wine} DIRECTORY)
find_program(TULUMAKS_WINESERVER NAMES wineserver HINTS ${wine_dir} REQUIRED)
set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine)
# Wine's error lines are kept, its notes of what it does not implement not.
# Every Wine program of the tree finds the one server through the same
# TMPDIR, this tree's.
set(wine_env ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY WINEPREFIX=${wine_prefix}
    WINEDEBUG=fixme-all WINEDLLOVERRIDES=mscoree,mshtml= TMPDIR=${tmp})
# Every test program here, its test discovery included, runs under Wine in
# this environment, and a failed one names its exit code.
set(launcher_env ${wine_env})
set(launcher ${CMAKE_CURRENT_LIST_DIR}/wine-run ${wine})
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_env} ${launcher})
# Discovery runs the test programs, so it waits for the prefix, at build time.
set(discovery POST_BUILD)
set(wine_setup ${CMAKE_CURRENT_LIST_DIR}/wine-setup)
add_custom_command(OUTPUT ${wine_prefix}/system.reg
    COMMAND ${wine_env} ${wine_setup} prefix ${launcher}
    COMMENT "Making the Wine prefix for the tests" VERBATIM)
add_custom_target(wine_prefix DEPENDS ${wine_prefix}/system.reg)

add_test(NAME windows_wine_server COMMAND ${wine_env} ${wine_setup} start ${TULUMAKS_WINESERVER} ${launcher})
add_test(NAME windows_wine_stop COMMAND ${wine_env} ${wine_setup} stop ${TULUMAKS_WINESERVER})
set_tests_properties(windows_wine_server PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(windows_wine_stop PROPERTIES FIXTURES_CLEANUP wine)
set(suite_properties FIXTURES_REQUIRED wine)
