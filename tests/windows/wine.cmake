# The Windows tree's suite runs under Wine, every test in a Wine prefix of
# this tree's own, made by the build, with no display. Every Windows program
# runs through wine-run (see there), and the prefix and the server are made
# by wine-setup.
# Wine cannot start a program in a working folder longer than 256 bytes
# (Windows' MAX_PATH, less its drive): it starts it in the Windows folder
# instead, and the cases fail obscurely. The tree says so at once.
foreach(folder suite windows)
    string(LENGTH "${CMAKE_CURRENT_BINARY_DIR}/${folder}" length)
    if(length GREATER 256)
        message(FATAL_ERROR "Wine cannot run the Windows tests in ${CMAKE_CURRENT_BINARY_DIR}/${folder}: a working "
            "folder may be 256 bytes long at most, and this one is ${length}. Build in a shorter path.")
    endif()
endforeach()
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <mutex>\nstd::mutex m;\nint main() { std::lock_guard<std::mutex> g(m); }"
    TULUMAKS_CXX_HAS_MUTEX)
tulumaks_needs("GoogleTest, which needs the std::mutex of the posix-threads compiler (${CMAKE_CXX_COMPILER} lacks it),"
    mutex NEEDS TULUMAKS_CXX_HAS_MUTEX PACKAGES ${tree_packages} REQUIRED)
# The test programs, like the program, need no DLL beyond Windows' own.
add_link_options(-static)

list(GET CMAKE_CROSSCOMPILING_EMULATOR -1 wine)
get_filename_component(wine_dir ${wine} DIRECTORY)
find_program(TULUMAKS_WINESERVER NAMES wineserver HINTS ${wine_dir} REQUIRED)
set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine)
# Wine's error lines are kept, its notes of what it does not implement not.
# The emulator that the toolchain names (wine-run and Wine) takes these
# assignments, so that every test program runs in them, and so do the steps
# of the prefix and the server (wine-setup), which run through it. TMPDIR is
# not among them: Wine 10 aborts when it is set (wine-run unsets it). Wine's
# desktop integration (menus, file types) writes into HOME: it gets one of
# this tree's own.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/home)
tulumaks_child_environment(WINEPREFIX=${wine_prefix} WINEDEBUG=fixme-all WINEDLLOVERRIDES=mscoree,mshtml=
    HOME=${CMAKE_CURRENT_BINARY_DIR}/home)
set(wine_setup ${CMAKE_CURRENT_LIST_DIR}/wine-setup)
add_custom_command(OUTPUT ${wine_prefix}/system.reg
    COMMAND ${wine_setup} prefix ${CMAKE_CROSSCOMPILING_EMULATOR}
    COMMENT "Making the Wine prefix for the tests" VERBATIM)
add_custom_target(wine_prefix DEPENDS ${wine_prefix}/system.reg)

add_test(NAME windows_wine_server COMMAND ${wine_setup} start ${TULUMAKS_WINESERVER} ${CMAKE_CROSSCOMPILING_EMULATOR})
add_test(NAME windows_wine_stop COMMAND ${wine_setup} stop ${TULUMAKS_WINESERVER} ${CMAKE_CROSSCOMPILING_EMULATOR})
set_tests_properties(windows_wine_server PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(windows_wine_stop PROPERTIES FIXTURES_CLEANUP wine)
# The suite's tests need the server, which starts only once the run holds
# the tree's lock (the server and its stop require the fixture run, as every
# test does): they require it in place of run, whose lock is given back
# after them. They take no TEST_TMPDIR: there GoogleTest's temporary folder
# is Wine's own, inside the tree's prefix, and a Unix path with a letter
# that is not ASCII would not open.
set_tests_properties(run_unlock PROPERTIES FIXTURES_CLEANUP "run;wine")
set(suite_properties FIXTURES_REQUIRED wine TIMEOUT ${suite_case_timeout})
