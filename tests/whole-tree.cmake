# The checks of the whole tree, in a native tree: the default build and its
# link fallbacks, static analysis and format, memcheck, the documents,
# installing and packaging, reproducible builds, and the Windows suite.

# The default build, made from scratch as a user makes it: static where the
# toolchain has static libraries, and a working fallback where it has not.
# Each case refuses the flags of the links before one of cmake/Linking.cmake's
# list, and expects that link, or the first after it that this host has the
# libraries for. What this host has is found apart from the build's own
# probe: CI's Debian 12 has every static library, and elsewhere the compiler
# names the archives it would link.
function(tulumaks_has_archives result)
    foreach(archive ${ARGN})
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${archive}
            OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            set(${result} OFF PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${result} ON PARENT_SCOPE)
endfunction()
tulumaks_has_archives(has_static libstdc++.a libm.a libc.a)
tulumaks_has_archives(has_static_runtime libstdc++.a libgcc_eh.a)
if(every_test_runs OR has_static)
    set(host_link static)
elseif(has_static_runtime)
    set(host_link static-runtime)
else()
    set(host_link dynamic)
endif()
list(FIND tulumaks_links ${host_link} host_at)

# default_build NAME CXX LINK: the build with the compiler CXX, refusing the
# flags of every link before LINK.
function(tulumaks_default_build name cxx link)
    list(FIND tulumaks_links ${link} at)
    set(refuse "")
    foreach(i RANGE ${at})
        list(GET tulumaks_links ${i} before)
        if(NOT before STREQUAL link)
            list(APPEND refuse ${tulumaks_flags_${before}})
        endif()
    endforeach()
    if(at LESS host_at)
        set(at ${host_at})
    endif()
    list(GET tulumaks_links ${at} expected)
    string(JOIN " " refuse ${refuse})
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
        -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${CMAKE_CURRENT_BINARY_DIR}/${name} -DCXX=${cxx}
        "-DREFUSE=${refuse}" -DEXPECTED=${expected} -DREADELF=${CMAKE_READELF} -DGOLDEN=${golden}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/default_build.cmake)
    tulumaks_whole_tree_test(${name} default-build)
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name})
endfunction()
# default_build, then default_build_<link> for each fallback.
list(GET tulumaks_links 0 first_link)
foreach(link ${tulumaks_links})
    if(link STREQUAL first_link)
        tulumaks_default_build(default_build ${CMAKE_CXX_COMPILER} ${link})
    else()
        tulumaks_default_build(default_build_${link} ${CMAKE_CXX_COMPILER} ${link})
    endif()
endforeach()
# The README asks only for a C++17 compiler: clang++ makes the same default
# build.
find_program(TULUMAKS_CLANGXX clang++)
if(TULUMAKS_CLANGXX)
    tulumaks_default_build(default_build_clang ${TULUMAKS_CLANGXX} ${first_link})
else()
    tulumaks_tool_test(default_build_clang default-build NEEDS TULUMAKS_CLANGXX PACKAGES clang COMMAND true)
endif()

# Static analysis of the program, and the house style of every C++ file.
find_program(TULUMAKS_CLANG_TIDY clang-tidy)
find_program(TULUMAKS_CPPCHECK cppcheck)
find_program(TULUMAKS_CLANG_FORMAT clang-format)
file(GLOB cxx_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/probes/*.cpp)
# clang-tidy reads the program's compile command, with the project's flags,
# from this tree's compilation database, and fails without it.
set_target_properties(tulumaks PROPERTIES EXPORT_COMPILE_COMMANDS ON)
tulumaks_tool_test(lint_clang_tidy lint NEEDS TULUMAKS_CLANG_TIDY PACKAGES clang-tidy
    COMMAND ${TULUMAKS_CLANG_TIDY} --quiet -p ${PROJECT_BINARY_DIR} main.cpp)
set_tests_properties(lint_clang_tidy PROPERTIES FAIL_REGULAR_EXPRESSION "compilation database")
tulumaks_tool_test(lint_cppcheck lint NEEDS TULUMAKS_CPPCHECK PACKAGES cppcheck
    COMMAND ${TULUMAKS_CPPCHECK} --enable=warning,style,performance,portability --std=c++17 --language=c++
        --suppress-xml=${CMAKE_CURRENT_SOURCE_DIR}/cppcheck.xml --error-exitcode=1 --quiet main.cpp)
tulumaks_tool_test(lint_format lint NEEDS TULUMAKS_CLANG_FORMAT PACKAGES clang-format
    COMMAND ${TULUMAKS_CLANG_FORMAT} --dry-run --Werror ${cxx_files})

# The program under valgrind's memcheck: no errors, and nothing left at the
# end but the workers (see main), a block of a pointer each.
find_program(TULUMAKS_VALGRIND valgrind)
tulumaks_tool_test(memcheck memcheck NEEDS TULUMAKS_VALGRIND PACKAGES valgrind
    COMMAND ${TULUMAKS_VALGRIND} --error-exitcode=1 --leak-check=full --show-leak-kinds=all
        --errors-for-leak-kinds=none $<TARGET_FILE:tulumaks>)
set_tests_properties(memcheck PROPERTIES PASS_REGULAR_EXPRESSION "in use at exit: ${workers_bytes} bytes in ${workers} blocks"
    FAIL_REGULAR_EXPRESSION "ERROR SUMMARY: [1-9]")

# The manual page renders without a warning.
find_program(TULUMAKS_GROFF groff)
tulumaks_tool_test(man_lint lint NEEDS TULUMAKS_GROFF PACKAGES groff-base
    COMMAND ${TULUMAKS_GROFF} -man -ww -z ${PROJECT_BINARY_DIR}/tulumaks.1)
set_tests_properties(man_lint PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
# The presets file is one that this CMake reads.
add_test(NAME lint_presets COMMAND ${CMAKE_COMMAND} --list-presets=all WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
tulumaks_whole_tree_test(lint_presets lint)

# What the documents show of the program is what it prints.
add_executable(docs_test docs_test.cpp)
target_include_directories(docs_test PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(docs_test PRIVATE GOLDEN_OUTPUT="${golden}" SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TULUMAKS_EVERY_TEST_RUNS=$<BOOL:${every_test_runs}>)
target_link_libraries(docs_test PRIVATE tulumaks_warnings GTest::gtest_main)
add_test(NAME docs COMMAND docs_test)
tulumaks_whole_tree_test(docs docs)
# Every command that the documents show is run, or is the very command that
# CI or a test runs (docs_commands): the user's and the release recipe's in
# a copy of the source, the dev tree's beside the other tests, the Windows
# tree's once the windows test has made it.
add_test(NAME docs_commands COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/docs_commands ${PROJECT_SOURCE_DIR}
    ${CMAKE_CURRENT_BINARY_DIR}/docs_commands native ${PROJECT_BINARY_DIR})
set_tests_properties(docs_commands PROPERTIES COST 20 ENVIRONMENT EVERY_TEST_RUNS=${every_test_runs})
tulumaks_whole_tree_test(docs_commands docs)

# Installing and packaging the default build, and the dynamic fallback's
# package, which a host without static libraries makes.
find_program(TULUMAKS_LINTIAN lintian)
find_program(TULUMAKS_DPKG_DEB dpkg-deb)
find_program(TULUMAKS_DPKG_PARSECHANGELOG dpkg-parsechangelog)
add_test(NAME install_destdir COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_CURRENT_BINARY_DIR}/default_build
    -DSTAGE=${CMAKE_CURRENT_BINARY_DIR}/stage -DGOLDEN=${golden} -P ${CMAKE_CURRENT_SOURCE_DIR}/install_check.cmake)
tulumaks_whole_tree_test(install_destdir package)
set_tests_properties(install_destdir PROPERTIES FIXTURES_REQUIRED default_build RESOURCE_LOCK default_build)
foreach(tree default_build default_build_dynamic)
    tulumaks_tool_test(package_${tree} package NEEDS TULUMAKS_DPKG_DEB TULUMAKS_DPKG_PARSECHANGELOG TULUMAKS_LINTIAN
        PACKAGES dpkg dpkg-dev lintian
        COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD=${CMAKE_CURRENT_BINARY_DIR}/${tree}
            -DSOURCE=${PROJECT_SOURCE_DIR} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/package_${tree} -DGENERATOR=DEB
            -DLINTIAN=${TULUMAKS_LINTIAN} -P ${CMAKE_CURRENT_SOURCE_DIR}/package_check.cmake)
    # It reads the default build's tree, one at a time.
    set_tests_properties(package_${tree} PROPERTIES FIXTURES_REQUIRED ${tree} RESOURCE_LOCK ${tree})
endforeach()

# Every program and data file that CI, the suite and the benchmark use comes
# from a package that they install (packages_check).
find_program(TULUMAKS_DPKG dpkg)
tulumaks_tool_test(packages package NEEDS TULUMAKS_DPKG PACKAGES dpkg
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packages_check ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/CMakeCache.txt)
set_tests_properties(packages PROPERTIES ENVIRONMENT EVERY_TEST_RUNS=${every_test_runs})

# Two builds from scratch, at two paths, give the same files, dated by the
# release; a SOURCE_DATE_EPOCH set when configuring dates them instead.
tulumaks_tool_test(reproducible_linux package NEEDS TULUMAKS_DPKG_DEB TULUMAKS_DPKG_PARSECHANGELOG
    PACKAGES dpkg dpkg-dev
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/reproducible_linux
        -P ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.cmake)

# The release code on CHANGELOGs other than today's, against
# dpkg-parsechangelog and date, in a time zone far from UTC (UTC+14).
tulumaks_tool_test(release package NEEDS TULUMAKS_DPKG_PARSECHANGELOG PACKAGES dpkg-dev
    COMMAND ${CMAKE_COMMAND} -E env TZ=XST-14 ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
        -DWORK=${CMAKE_CURRENT_BINARY_DIR}/release -P ${CMAKE_CURRENT_SOURCE_DIR}/release_check.cmake)

# The Windows build, cross compiled and its suite run under Wine, as the
# windows workflow does, in this tree's folder windows (windows_tree.cmake).
# A nested run that configures a native tree stops (see CMakeLists.txt).
include(${PROJECT_SOURCE_DIR}/cmake/WindowsTools.cmake)
find_program(TULUMAKS_MINGW_CXX NAMES ${TULUMAKS_MINGW_CXX_NAMES})
find_program(TULUMAKS_WINE NAMES ${TULUMAKS_WINE_NAMES} HINTS ${TULUMAKS_WINE_DIR})
find_file(TULUMAKS_GTEST_SOURCE CMakeLists.txt PATHS ${TULUMAKS_GTEST_SOURCE_DIR} NO_DEFAULT_PATH)
tulumaks_tool_test(windows windows NEEDS TULUMAKS_MINGW_CXX TULUMAKS_WINE TULUMAKS_GTEST_SOURCE
    PACKAGES g++-mingw-w64-x86-64-posix wine64 googletest
    COMMAND ${CMAKE_COMMAND} -E env TULUMAKS_IN_WINDOWS_TEST=1 ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
        -DTREE=${CMAKE_CURRENT_BINARY_DIR}/windows -P ${CMAKE_CURRENT_SOURCE_DIR}/windows_tree.cmake)
string(REGEX REPLACE "g\\+\\+[^/]*$" "objdump" mingw_objdump "${TULUMAKS_MINGW_CXX}")
find_program(TULUMAKS_MINGW_OBJDUMP ${mingw_objdump})
tulumaks_tool_test(reproducible_windows package NEEDS TULUMAKS_MINGW_CXX TULUMAKS_MINGW_OBJDUMP
    TULUMAKS_DPKG_PARSECHANGELOG PACKAGES g++-mingw-w64-x86-64-posix dpkg-dev
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/reproducible_windows
        -DTOOLCHAIN=${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake -DOBJDUMP=${TULUMAKS_MINGW_OBJDUMP}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.cmake)
add_test(NAME docs_commands_windows COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/docs_commands ${PROJECT_SOURCE_DIR}
    ${CMAKE_CURRENT_BINARY_DIR}/docs_commands_windows windows ${PROJECT_BINARY_DIR})
# It runs the windows workflow, when the windows test can run.
get_test_property(windows DISABLED windows_disabled)
set_tests_properties(docs_commands_windows PROPERTIES DISABLED "${windows_disabled}" COST 90
    ENVIRONMENT EVERY_TEST_RUNS=${every_test_runs})
tulumaks_whole_tree_test(docs_commands_windows docs)
# The longest tests start first, so that the others run beside them.
set_tests_properties(windows PROPERTIES COST 100)
set_tests_properties(reproducible_linux reproducible_windows PROPERTIES COST 20)

# The checkers of the tree, each shown a known-bad input that it must
# reject (tulumaks_rejects), so that a checker weakened until it accepts
# anything fails the suite.
#
# The golden comparer (golden.cmake), shown programs that print what the
# program does not.
set(bad ${CMAKE_CURRENT_BINARY_DIR}/bad_programs)
function(tulumaks_bad_program name body reason)
    file(WRITE ${bad}/${name} "#!/bin/sh\n${body}\n")
    file(CHMOD ${bad}/${name} FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    tulumaks_rejects(golden_${name} REASON "${reason}" COMMAND ${CMAKE_COMMAND} -DEXE=${bad}/${name}
        -DGOLDEN=${golden} -DOUT=${bad}/${name}.out -P ${CMAKE_CURRENT_SOURCE_DIR}/golden.cmake)
endfunction()
tulumaks_bad_program(wrong_tax "LC_ALL=C sed 's/maks=150/maks=151/' '${golden}'"
    "first in line 6 got: \"Liitlane 1000 maks=151.x0a\"")
tulumaks_bad_program(nothing "true" "first in line 1 got: \"\" want: \"Resident 250 maks=20")
tulumaks_bad_program(a_line_more "cat '${golden}' && echo more" "first in line 7 got: \"more.x0a\" want: \"\"")
tulumaks_bad_program(crlf "LC_ALL=C sed 's/$/\\r/' '${golden}'" "first in line 1 got: \"Resident 250 maks=20.x0d.x0a\"")
tulumaks_bad_program(noisy "cat '${golden}' && echo noise >&2 && exit 3"
    "exit status 3, not 0 standard error is not empty: noise")

# wine-run passes on the exit status of what it runs.
tulumaks_rejects(wine_run_status REASON "wine-run: exit code 3 from sh -c exit 3" STATUS 3
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/wine-run sh -c "exit 3")

# The rule of every test running: in CI (CI=true) a missing tool stops the
# configure step; elsewhere its test is shown as not run. groff is made
# missing by an empty path.
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/scratch)
tulumaks_rejects(ci_missing_tool REASON "CI runs the [a-z_]+ test, but it needs apt-get install"
    COMMAND ${CMAKE_COMMAND} -E env CI=true ${CMAKE_COMMAND} --fresh -S ${PROJECT_SOURCE_DIR} -B ${scratch}/ci
        -DTULUMAKS_TESTS=ON -DTULUMAKS_GROFF=)
add_test(NAME missing_tool_outside_ci COMMAND ${CMAKE_COMMAND} -E env --unset=CI ${CMAKE_COMMAND} --fresh
    -S ${PROJECT_SOURCE_DIR} -B ${scratch}/outside_ci -DTULUMAKS_TESTS=ON -DTULUMAKS_GROFF=)
set_tests_properties(missing_tool_outside_ci PROPERTIES PASS_REGULAR_EXPRESSION "The man_lint test will not run")

# A link that is not one of the choices stops the configure step, naming them.
tulumaks_rejects(unknown_link REASON "TULUMAKS_LINK must be one of auto, static, static-runtime, dynamic, not 'statc'"
    COMMAND ${CMAKE_COMMAND} --fresh -S ${PROJECT_SOURCE_DIR} -B ${scratch}/statc -DTULUMAKS_LINK=statc)

# The documented-commands check (docs_commands), shown a README whose
# command it does not know.
file(WRITE ${bad}/docs_source/README.md "```sh\ncmake -B build && ./build/bin/tulumaks\n```\n")
file(WRITE ${bad}/docs_source/CONTRIBUTING.md "")
tulumaks_rejects(docs_commands_unknown
    REASON "the documents show a command that no check here runs: cmake -B build && ./build/bin/tulumaks"
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/docs_commands ${bad}/docs_source ${scratch}/docs_commands_unknown native
        ${PROJECT_BINARY_DIR})

# The package check (packages_check), shown a package list without locales,
# whose data the locale cases need.
file(READ ${PROJECT_SOURCE_DIR}/.ci/packages packages_text)
string(REGEX REPLACE "\nlocales\n" "\n" packages_text "${packages_text}")
file(WRITE ${bad}/packages_source/.ci/packages "${packages_text}")
configure_file(${PROJECT_SOURCE_DIR}/bench/packages ${bad}/packages_source/bench/packages COPYONLY
    NO_SOURCE_PERMISSIONS)
if(TULUMAKS_DPKG)
    tulumaks_rejects(packages_without_locales
        REASON "uses /usr/share/i18n/locales/et_EE, from the package locales, which it does not install"
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packages_check ${bad}/packages_source ${PROJECT_BINARY_DIR}/CMakeCache.txt)
    tulumaks_whole_tree_test(rejects.packages_without_locales checkers)
endif()

# .ci/run stops at its first failed step (ci_run_check).
add_test(NAME ci_run COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ci_run_check ${PROJECT_SOURCE_DIR} ${scratch}/ci_run)

# The package check (package_check.cmake), shown a package whose one-line
# description lintian warns of; and the reproducibility check, two builds
# that differ.
if(TULUMAKS_LINTIAN AND TULUMAKS_DPKG_PARSECHANGELOG)
    tulumaks_rejects(package_lintian_warning REASON "lintian finds errors or warnings: .*W: tulumaks: description-synopsis-starts-with-article"
        COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD=${CMAKE_CURRENT_BINARY_DIR}/default_build
            -DSOURCE=${PROJECT_SOURCE_DIR} -DOUT=${scratch}/package_lintian_warning -DGENERATOR=DEB
            -DLINTIAN=${TULUMAKS_LINTIAN} "-DSYNOPSIS=A tax program" -P ${CMAKE_CURRENT_SOURCE_DIR}/package_check.cmake)
    set_tests_properties(rejects.package_lintian_warning PROPERTIES FIXTURES_REQUIRED default_build
        RESOURCE_LOCK default_build)
    tulumaks_whole_tree_test(rejects.package_lintian_warning checkers)
endif()
if(TULUMAKS_DPKG_DEB AND TULUMAKS_DPKG_PARSECHANGELOG)
    tulumaks_rejects(reproducible_differs REASON "the two builds differ in: tulumaks tulumaks_[*][.]deb"
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${scratch}/reproducible_differs -DBREAK=ON
            -P ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.cmake)
    set_tests_properties(rejects.reproducible_differs PROPERTIES COST 20)
    tulumaks_whole_tree_test(rejects.reproducible_differs checkers)
endif()

foreach(test rejects.golden_wrong_tax rejects.golden_nothing rejects.golden_a_line_more rejects.golden_crlf
        rejects.golden_noisy rejects.wine_run_status rejects.ci_missing_tool missing_tool_outside_ci
        rejects.unknown_link rejects.docs_commands_unknown ci_run)
    tulumaks_whole_tree_test(${test} checkers)
endforeach()
