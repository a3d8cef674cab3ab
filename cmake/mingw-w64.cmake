# Cross build for 64-bit Windows with MinGW-w64; the tests run it under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

include(${CMAKE_CURRENT_LIST_DIR}/CrossTools.cmake)
tulumaks_cross_compilers(/usr/x86_64-w64-mingw32 ${TULUMAKS_MINGW_CXX_NAMES})

# The emulator that the tests run Windows programs with: Wine, through
# wine-run.
find_program(TULUMAKS_WINE NAMES ${TULUMAKS_WINE_NAMES} HINTS ${TULUMAKS_WINE_DIR})
if(TULUMAKS_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/wine-run ${TULUMAKS_WINE})
endif()
# The resource compiler of the same kit, for the version resource.
find_program(CMAKE_RC_COMPILER NAMES x86_64-w64-mingw32-windres)
