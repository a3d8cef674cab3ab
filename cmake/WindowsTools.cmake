# What the Windows build and its tests take from a Linux host: the MinGW-w64
# C++ compiler, in the order tried (the posix-threads one first: GoogleTest
# needs its std::mutex), and the GoogleTest source to build with it.
set(TULUMAKS_MINGW_CXX_NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++ x86_64-w64-mingw32-g++-win32)
set(TULUMAKS_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's source, for the Windows tests")
# Wine, to run the tests: its own loader, before its wrapper script, so that
# exit codes pass unchanged.
set(TULUMAKS_WINE_NAMES wine64 wine)
set(TULUMAKS_WINE_DIR /usr/lib/wine)
