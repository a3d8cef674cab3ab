# Runs the program in a Windows console, as a user runs it from cmd, and
# checks that it leaves the console's code pages as it found them: under
# Wine, cmd on a pseudo-terminal (script) runs PROBE, which shows them, before
# and after the program. (cmd's own chcp shows only the input code page.)
#
#   cmake -DEMULATOR="wine-run;...;wine" -DEXE=dir/tulumaks.exe -DPROBE=console_code_page.exe -P console_check.cmake

cmake_minimum_required(VERSION 3.25)
get_filename_component(dir ${EXE} DIRECTORY)
get_filename_component(name ${EXE} NAME)
file(RELATIVE_PATH probe ${dir} ${PROBE})
string(REPLACE "/" "\\" probe "${probe}")
# script runs its command through a shell: each word of the emulator is
# quoted for it, so that a path with a space stays one word.
set(emulator "")
foreach(word ${EMULATOR})
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND emulator "'${word}' ")
endforeach()
# (script runs in the program's folder: cd there first, in its command.)
include(${CMAKE_CURRENT_LIST_DIR}/../expect.cmake)
string(REPLACE "'" "'\\''" quoted_dir "${dir}")
tulumaks_expect(OUTPUT screen HINT "the console run did not end well"
    COMMAND script -qec "cd '${quoted_dir}' && ${emulator}cmd /c '${probe} & ${name} & ${probe}'" /dev/null)
# What the terminal shows, without its control sequences, and the same
# without spaces, which Wine's console may draw as cursor moves. The
# program's lines show there (" maks=" is in each).
string(ASCII 27 escape)
string(REGEX REPLACE "${escape}\\[[0-9;?]*[A-Za-z]" "" screen "${screen}")
string(REPLACE " " "" packed "${screen}")
string(REGEX MATCHALL "codepages:output[0-9]+,input[0-9]+" pages "${packed}")
list(LENGTH pages count)
if(NOT count EQUAL 2 OR NOT packed MATCHES "maks=")
    message(FATAL_ERROR "the console run did not show two code pages around the program:\n${screen}")
endif()
list(GET pages 0 before)
list(GET pages 1 after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "the program changed the console: ${before} before it, ${after} after it")
endif()
message(STATUS "${before}, before the program and after it")
