# The packages that the package check (package_check.cmake) is given, each
# made by a test of its own with cpack, as a user makes it, from a build
# tree: into a folder of its own, emptied first, with no SOURCE_DATE_EPOCH
# (the release dates it), and under a private umask, which must not reach
# the package's modes. A known-bad package is made otherwise by cpack's own
# means: a setting given with -D.
#
# Included: tulumaks_package_made(NAME BUILD FOLDER GENERATOR [cpack argument...])
# adds the test NAME, and its fixture of that name, which the check of the
# package requires.
function(tulumaks_package_made name build folder generator)
    add_test(NAME ${name} COMMAND bash -c [=[rm -rf "$1" && umask 077 && exec env -u SOURCE_DATE_EPOCH "${@:2}"]=]
        bash ${folder} ${CMAKE_CPACK_COMMAND} -G ${generator} -B ${folder} --config ${build}/CPackConfig.cmake ${ARGN})
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name})
    tulumaks_whole_tree_test(${name} package)
endfunction()
