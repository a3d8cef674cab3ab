# What the cross trees and their tests take from a Linux host, in the order
# tried: for Windows, the MinGW-w64 C++ compiler (the posix-threads one
# first: GoogleTest needs its std::mutex) and Wine to run its programs (its
# own loader, before its wrapper script, so that exit codes pass unchanged);
# and for all, the GoogleTest source to build with the tree's compiler. A
# Linux tree for another processor names its tools by its triplet and its
# emulator (linux-cross.cmake).
set(TULUMAKS_MINGW_CXX_NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++ x86_64-w64-mingw32-g++-win32)
set(TULUMAKS_WINE_NAMES wine64 wine)
set(TULUMAKS_WINE_DIR /usr/lib/wine)
set(TULUMAKS_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's source, for the cross trees' tests")

# For a toolchain file: the C++ compiler of the first of the names that is
# found, the C compiler of the same kit (for GoogleTest's build), and the
# target's headers and libraries from its root alone, the host's programs.
macro(tulumaks_cross_compilers root)
    find_program(CMAKE_CXX_COMPILER NAMES ${ARGN} REQUIRED)
    string(REPLACE "-g++" "-gcc" c_names "${ARGN}")
    find_program(CMAKE_C_COMPILER NAMES ${c_names})
    set(CMAKE_FIND_ROOT_PATH ${root})
    set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endmacro()

# For a toolchain file of a Linux target: qemu's user-mode EMULATOR as the
# tree's emulator (CMAKE_CROSSCOMPILING_EMULATOR), finding the target's
# loader under its root (-L). The tests tell the emulated program to look
# for its libraries there first (tests/CMakeLists.txt), before the loader's
# cache, /etc/ld.so.cache, which is this host's and may list its own
# libraries of the same processor (the 32-bit ones of /lib32, say): a loader
# and a C library of two builds then hang or crash the emulated program.
macro(tulumaks_cross_emulator emulator root)
    if(${emulator})
        set(CMAKE_CROSSCOMPILING_EMULATOR ${${emulator}} -L ${root})
    endif()
endmacro()
