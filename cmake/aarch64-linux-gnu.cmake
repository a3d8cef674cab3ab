# Cross build for Linux on 64-bit ARM with Debian's cross compiler; the
# tests run it under qemu's user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

include(${CMAKE_CURRENT_LIST_DIR}/CrossTools.cmake)
tulumaks_cross_compilers(${TULUMAKS_AARCH64_ROOT} ${TULUMAKS_AARCH64_CXX_NAMES})

# The emulator that the tests run its programs with: qemu, with the target's
# shared libraries from its root.
find_program(TULUMAKS_QEMU_AARCH64 NAMES ${TULUMAKS_QEMU_AARCH64_NAMES})
tulumaks_cross_emulator(TULUMAKS_QEMU_AARCH64 ${TULUMAKS_AARCH64_ROOT})
