# Runs a program once and checks it the way a user would see it: exit status
# 0, nothing on standard error, and standard output equal, byte for byte, to
# a golden file.
#
#   cmake [-DEMULATOR=wine] -DEXE=program -DGOLDEN=file -DOUT=file -P golden.cmake

execute_process(COMMAND ${EMULATOR} ${EXE}
    INPUT_FILE /dev/null OUTPUT_FILE ${OUT} ERROR_VARIABLE err RESULT_VARIABLE status)

file(READ ${OUT} got HEX)
file(READ ${GOLDEN} want HEX)
set(failures "")
if(NOT status STREQUAL "0")
    string(APPEND failures "exit status ${status}, not 0\n")
endif()
if(NOT err STREQUAL "")
    string(APPEND failures "standard error is not empty:\n${err}\n")
endif()
if(NOT got STREQUAL want)
    string(APPEND failures "standard output differs from ${GOLDEN}\n  got:  ${got}\n  want: ${want}\n")
endif()
if(failures)
    message(FATAL_ERROR "${EXE}:\n${failures}")
endif()
message(STATUS "${EXE}: ${OUT} matches ${GOLDEN}")
