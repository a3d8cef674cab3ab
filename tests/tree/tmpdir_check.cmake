# The TMPDIR that the tests are given (tulumaks_folder_tests, in
# tests/CMakeLists.txt) is none, or a plain path, as PLAIN (a pattern) says:
# CMake misreads a compiler's link line that names a temporary file below a
# ', and lintian cannot open the files that it unpacks below a letter beyond
# ASCII.
#
#   cmake -DPLAIN=pattern -P tmpdir_check.cmake
if(DEFINED ENV{TMPDIR} AND NOT "$ENV{TMPDIR}" MATCHES "${PLAIN}")
    message(FATAL_ERROR "the tests are given TMPDIR=$ENV{TMPDIR}, a path with a ' or a letter beyond ASCII, which "
        "CMake and lintian cannot take: a tree in such a path leaves TMPDIR to the caller (tests/CMakeLists.txt, "
        "tulumaks_folder_tests), and the caller's own must be a plain path")
endif()
message(STATUS "the tests' TMPDIR: $ENV{TMPDIR}")
