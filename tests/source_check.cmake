# The source as a run of the tests found it. STEP=recorded writes to RECORD
# the SHA-256 of each file of the source: in a git checkout (SOURCE the top
# of its work tree), the files that git tracks, as they are on disk; in any
# other folder, every file but those of its build folder and git's. Git is
# asked then alone. STEP=untouched hashes the recorded files again and
# fails, naming each one that was changed or removed since. Everything else
# is the contributor's, not the tests': a log of the run kept in the clone,
# an editor's file, a commit made meanwhile; files that are new are named,
# and pass. A checkout reached through a symlink is read through its real
# path.
#
#   cmake -DSOURCE=dir -DRECORD=file -DSTEP=recorded|untouched -P source_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REAL_PATH "${SOURCE}" source)
file(GLOB_RECURSE everything LIST_DIRECTORIES false RELATIVE "${source}" "${source}/*")
list(FILTER everything EXCLUDE REGEX "^(build|\\.git)/")

if(STEP STREQUAL "recorded")
    set(files ${everything})
    find_program(GIT git)
    if(GIT)
        execute_process(COMMAND ${GIT} -C "${source}" rev-parse --show-toplevel OUTPUT_VARIABLE top
            OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
        if(status EQUAL 0)
            file(REAL_PATH "${top}" top)
        endif()
        if(status EQUAL 0 AND top STREQUAL source)
            execute_process(COMMAND ${GIT} -C "${source}" ls-files OUTPUT_VARIABLE tracked
                RESULT_VARIABLE status ERROR_QUIET)
            if(status EQUAL 0)
                string(REGEX REPLACE "\n$" "" tracked "${tracked}")
                string(REPLACE "\n" ";" files "${tracked}")
                list(FILTER files EXCLUDE REGEX "^build/")
            endif()
        endif()
    endif()
    list(SORT files)
    set(listing "")
    foreach(f ${files})
        if(EXISTS "${source}/${f}")
            file(SHA256 "${source}/${f}" sum)
            string(APPEND listing "${sum}  ${f}\n")
        endif()
    endforeach()
    file(WRITE "${RECORD}" "${listing}")
    string(REGEX MATCHALL "\n" count "${listing}")
    list(LENGTH count count)
    message(STATUS "${count} files of ${source} recorded")
    return()
endif()

if(NOT EXISTS "${RECORD}")
    message(FATAL_ERROR "no record of the source to compare with: ${RECORD}")
endif()
file(STRINGS "${RECORD}" lines)
set(changed "")
set(recorded_files "")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^([0-9a-f]+)  (.+)$" pair "${line}")
    set(f "${CMAKE_MATCH_2}")
    list(APPEND recorded_files "${f}")
    set(sum "")
    if(EXISTS "${source}/${f}")
        file(SHA256 "${source}/${f}" sum)
    endif()
    if(NOT sum STREQUAL CMAKE_MATCH_1)
        list(APPEND changed "${f}")
    endif()
endforeach()
if(changed)
    string(JOIN ", " changed ${changed})
    message(FATAL_ERROR "the tests changed the source in ${source}: ${changed}")
endif()
set(new ${everything})
list(REMOVE_ITEM new ${recorded_files})
list(LENGTH recorded_files count)
string(JOIN ", " new ${new})
message(STATUS "${count} files of ${source} as they were before the tests; not the source's, and left alone: ${new}")
