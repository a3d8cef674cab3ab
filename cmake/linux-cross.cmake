# Cross build for Linux on another processor with Debian's cross compiler;
# the tests run it under qemu's user-mode emulation. The platform's preset
# gives its facts as cache variables:
#
#   TULUMAKS_TRIPLET              the GNU triplet (aarch64-linux-gnu), which
#                                 names the compilers and the target's root,
#                                 /usr/<triplet>; its processor is the first
#                                 part (aarch64)
#   TULUMAKS_EMULATOR             qemu's emulator (qemu-aarch64, or its name
#                                 with -static)
#   TULUMAKS_DEBIAN_ARCHITECTURE  the package's architecture (arm64)
set(facts TULUMAKS_TRIPLET TULUMAKS_EMULATOR TULUMAKS_DEBIAN_ARCHITECTURE)
foreach(fact ${facts})
    if(NOT ${fact})
        message(FATAL_ERROR "A Linux cross tree needs ${fact}, which its configure preset gives "
            "(CMakePresets.json, cacheVariables; cmake/linux-cross.cmake says what each is)")
    endif()
endforeach()
# The projects that CMake configures to try the compilers need them too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ${facts})

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${TULUMAKS_TRIPLET}")

include(${CMAKE_CURRENT_LIST_DIR}/CrossTools.cmake)
tulumaks_cross_compilers(/usr/${TULUMAKS_TRIPLET} ${TULUMAKS_TRIPLET}-g++)

# The emulator that the tests run its programs with: qemu, with the target's
# shared libraries from its root.
find_program(TULUMAKS_QEMU NAMES ${TULUMAKS_EMULATOR} ${TULUMAKS_EMULATOR}-static)
tulumaks_cross_emulator(TULUMAKS_QEMU /usr/${TULUMAKS_TRIPLET})
