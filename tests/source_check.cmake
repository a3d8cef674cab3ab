# The source as a run of the tests found it. STEP=recorded writes to RECORD
# the SHA-256 of each file of the source: in a git checkout (SOURCE the top
# of its work tree), the files that git tracks, as they are on disk; in any
# other folder, every file but those of its build folder and git's. Git is
# asked then alone. STEP=untouched checks the recorded files again and
# fails, naming each one that was changed, and each that was removed, since. Everything else
# is the contributor's, not the tests': a log of the run kept in the clone,
# an editor's file, a commit made meanwhile; files that are new are named,
# and pass. A checkout reached through a symlink is read through its real
# path.
#
#   cmake -DSOURCE=dir -DRECORD=file -DSTEP=recorded|untouched -P source_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REAL_PATH "${SOURCE}" source)
# (The build folder and git's are left out before they are walked: a build
# folder holds far more files than the source.)
file(GLOB top LIST_DIRECTORIES true RELATIVE "${source}" "${source}/*" "${source}/.*")
list(REMOVE_ITEM top build .git)
set(everything "")
foreach(entry IN LISTS top)
    if(IS_DIRECTORY "${source}/${entry}" AND NOT IS_SYMLINK "${source}/${entry}")
        file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${source}" "${source}/${entry}/*")
        list(APPEND everything ${files})
    else()
        list(APPEND everything "${entry}")
    endif()
endforeach()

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
# The record is as sha256sum writes one, and sha256sum checks it: a line
# "FILE: FAILED" for each file changed, "FILE: FAILED open or read" for each
# removed (in the C locale, where it says so in these words).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C sha256sum --check --quiet "${RECORD}"
    WORKING_DIRECTORY "${source}"
    OUTPUT_VARIABLE checked ERROR_VARIABLE error RESULT_VARIABLE status)
string(REGEX MATCHALL "[^\n]+: FAILED[^\n]*" failed "${checked}")
if(NOT status EQUAL 0 AND NOT failed)
    message(FATAL_ERROR "sha256sum cannot check the record ${RECORD} (${status}): ${error}")
endif()
set(changed "")
set(removed "")
foreach(line IN LISTS failed)
    if(line MATCHES "^(.+): FAILED open or read$")
        list(APPEND removed "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(.+): FAILED$")
        list(APPEND changed "${CMAKE_MATCH_1}")
    endif()
endforeach()
file(STRINGS "${RECORD}" lines ENCODING UTF-8)
set(recorded_files "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+  " "" f "${line}")
    list(APPEND recorded_files "${f}")
endforeach()
set(problems "")
if(changed)
    string(JOIN ", " changed ${changed})
    list(APPEND problems "changed ${changed}")
endif()
if(removed)
    string(JOIN ", " removed ${removed})
    list(APPEND problems "removed ${removed}")
endif()
if(problems)
    string(JOIN "; and " problems ${problems})
    message(FATAL_ERROR "the tests changed the source in ${source}: they ${problems}")
endif()
set(new ${everything})
list(REMOVE_ITEM new ${recorded_files})
list(LENGTH recorded_files count)
string(JOIN ", " new ${new})
message(STATUS "${count} files of ${source} as they were before the tests; not the source's, and left alone: ${new}")
