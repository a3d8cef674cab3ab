# The release's facts, each read once: its version, maintainer and date, as
# CHANGELOG's newest entry gives them, and its copyright, as LICENSE gives
# it; a way to configure a file with them; and what makes every artifact of
# the release reproducible.
#
# Included before project(), it reads the entry's version, maintainer and
# date (in any time zone), and sets:
# - TULUMAKS_VERSION, the release's version as the entry writes it, which
#   the Debian package and the manual page carry: MAJOR.MINOR.PATCH (3.2.0),
#   or for a release candidate, which sorts before that release,
#   MAJOR.MINOR.PATCH~rcN (3.2.0~rc1), as Debian writes one. The build
#   takes no other version, and stops naming the one it read.
# - TULUMAKS_VERSION_NUMBERS, its MAJOR.MINOR.PATCH, which project() takes;
#   TULUMAKS_CANDIDATE, a candidate's N (empty for a release);
#   TULUMAKS_WINDOWS_VERSION, the version as a Windows user reads it, the
#   ~ of a candidate written -, as SemVer writes a pre-release (3.2.0-rc1).
# - TULUMAKS_CONTACT, the maintainer; TULUMAKS_SOURCE_DATE_EPOCH, the
#   release's time in seconds since 1970, or the SOURCE_DATE_EPOCH set when
#   configuring, which then dates everything; and TULUMAKS_RELEASE_DATE,
#   that time's day (YYYY-MM-DD) in UTC.
# - copyright, LICENSE's year and holder, and holder alone.
# tulumaks_reproducible(target), once the target is made, keeps build paths
# and times out of it and out of its packages.
#
# It reads the CHANGELOG beside cmake/, or the file TULUMAKS_CHANGELOG when
# that is set (as the release tests do).

if(DEFINED TULUMAKS_CHANGELOG)
    set(changelog ${TULUMAKS_CHANGELOG})
else()
    set(changelog ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG)
endif()
# By its plain path: a build rule names it so too (Ninja stops on one file of
# two names).
cmake_path(ABSOLUTE_PATH changelog NORMALIZE)
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})  # read anew when it changes
endif()
# Its first line, and the first trailer line ( -- ...), as written (a ; in
# them stays one).
file(READ ${changelog} changelog_text)
string(REGEX MATCH "^[^\n]*" heading "${changelog_text}")
string(REGEX MATCH "\n -- [^\n]*" trailer "${changelog_text}")
string(REGEX REPLACE "^\n" "" trailer "${trailer}")
if(NOT heading MATCHES "^tulumaks \\(([^()]*)\\) ")
    message(FATAL_ERROR "CHANGELOG's newest entry names no version, as 'tulumaks (1.0.0) unstable; ...': '${heading}'")
endif()
set(TULUMAKS_VERSION "${CMAKE_MATCH_1}")
# Each number goes into a 16-bit field of the Windows version resource
# (VersionResource.cmake), and a candidate's resource takes the numbers of
# the version before its release: there is none before 0.0.0.
set(version_part "(0|[1-9][0-9]*)")
set(taken OFF)
if(TULUMAKS_VERSION MATCHES "^${version_part}\\.${version_part}\\.${version_part}(~rc([1-9][0-9]*))?$")
    set(taken ON)
    set(TULUMAKS_VERSION_NUMBERS "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
    set(numbers ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
    set(TULUMAKS_CANDIDATE "")
    if(CMAKE_MATCH_COUNT EQUAL 5)  # the candidate's number, when there is one
        set(TULUMAKS_CANDIDATE "${CMAKE_MATCH_5}")
        list(APPEND numbers ${CMAKE_MATCH_5})
    endif()
    foreach(n ${numbers})
        string(LENGTH "${n}" digits)
        if(digits GREATER 5 OR n GREATER 65535)
            set(taken OFF)
        endif()
    endforeach()
    if(TULUMAKS_CANDIDATE AND TULUMAKS_VERSION_NUMBERS STREQUAL "0.0.0")
        set(taken OFF)
    endif()
endif()
if(NOT taken)
    message(FATAL_ERROR "CHANGELOG's newest entry is of version '${TULUMAKS_VERSION}', which the build does not "
        "take. It takes a release, MAJOR.MINOR.PATCH (as 3.2.0), or a release candidate, MAJOR.MINOR.PATCH~rcN "
        "(as 3.2.0~rc1, which sorts before 3.2.0): numbers from 0 to 65535 without leading zeros, N from 1, "
        "and no candidate of 0.0.0")
endif()
string(REPLACE "~" "-" TULUMAKS_WINDOWS_VERSION "${TULUMAKS_VERSION}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
string(JOIN "|" month_names ${months})
set(time "")
if(trailer MATCHES "^ -- ([^<]+ <[^>]+>)  [A-Z][a-z][a-z], +([0-9]?[0-9]) (${month_names}) ([0-9][0-9][0-9][0-9]) (.*)$")
    set(TULUMAKS_CONTACT ${CMAKE_MATCH_1})
    set(day ${CMAKE_MATCH_2})
    list(FIND months ${CMAKE_MATCH_3} month)
    math(EXPR month "${month} + 1")
    set(year ${CMAKE_MATCH_4})
    set(time ${CMAKE_MATCH_5})
endif()
if(NOT time MATCHES "^([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([+-])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "CHANGELOG's newest entry has no maintainer and date, as "
        "' -- Name <address>  Sun, 20 Dec 2026 00:00:00 +0000': '${trailer}'")
endif()
# The time of day in UTC, in seconds: what the zone is ahead of UTC comes off.
math(EXPR seconds "${CMAKE_MATCH_1} * 3600 + ${CMAKE_MATCH_2} * 60 + ${CMAKE_MATCH_3}
    - (${CMAKE_MATCH_4}1) * (${CMAKE_MATCH_5} * 3600 + ${CMAKE_MATCH_6} * 60)")

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar,
    # from March-based years (H. Hinnant's days_from_civil), from 1970 on.
    if(month LESS_EQUAL 2)
        math(EXPR y "${year} - 1")
        math(EXPR mp "${month} + 9")
    else()
        set(y ${year})
        math(EXPR mp "${month} - 3")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${day} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")
    math(EXPR TULUMAKS_SOURCE_DATE_EPOCH "${days} * 86400 + ${seconds}")
else()
    set(TULUMAKS_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
# The day of that time in UTC, as string(TIMESTAMP) gives it for the
# SOURCE_DATE_EPOCH in the environment.
set(saved_epoch "")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
endif()
set(ENV{SOURCE_DATE_EPOCH} ${TULUMAKS_SOURCE_DATE_EPOCH})
string(TIMESTAMP TULUMAKS_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
if(saved_epoch STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
endif()
message(STATUS "tulumaks ${TULUMAKS_VERSION} of ${TULUMAKS_RELEASE_DATE}; artifacts dated ${TULUMAKS_SOURCE_DATE_EPOCH}")

# The year and the copyright holder, as LICENSE names them.
set(licence_file ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
cmake_path(ABSOLUTE_PATH licence_file NORMALIZE)
if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file})  # read anew when it changes
endif()
file(READ ${licence_file} licence_text)
string(REGEX MATCH "Copyright \\(c\\) ([0-9]+) ([^\n]+)" copyright "${licence_text}")
set(copyright "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
set(holder ${CMAKE_MATCH_2})

# configure_file(@ONLY), which first stops on a @VARIABLE@ of the input that
# is not set or is empty, so that no configured file keeps a hole. The lines
# that mark where the documents' generator writes (begin generated NAME,
# end generated NAME) are left out.
function(tulumaks_configure input output)
    file(READ ${input} text)
    string(REGEX REPLACE "[^\n]*(begin|end) generated [a-z_]+[^\n]*\n" "" text "${text}")
    string(REGEX MATCHALL "@[A-Za-z_][A-Za-z_0-9]*@" references "${text}")
    foreach(reference ${references})
        string(REPLACE "@" "" variable ${reference})
        if("${${variable}}" STREQUAL "")
            message(FATAL_ERROR "${input} names ${reference}, which is not set")
        endif()
    endforeach()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
    endif()
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY ${ARGN})
endfunction()

function(tulumaks_reproducible target)
    if(NOT MSVC)
        # No build path in what is built, debug information included: the
        # source and build folders are named "." (the build folder's name
        # wins), both as CMake names them and by their real paths, which the
        # compiler sees where a symlink leads to them.
        set(maps "")
        foreach(folder ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
            file(REAL_PATH ${folder} real)
            list(APPEND maps -ffile-prefix-map=${folder}=.)
            if(NOT real STREQUAL folder)
                list(APPEND maps -ffile-prefix-map=${real}=.)
            endif()
        endforeach()
        target_compile_options(${target} PRIVATE ${maps})
    endif()
    if(MINGW)
        # The Windows linker stamps the program with SOURCE_DATE_EPOCH.
        set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
            ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${TULUMAKS_SOURCE_DATE_EPOCH})
    endif()
    # CPack dates every archive entry by SOURCE_DATE_EPOCH, which a user may
    # set when packaging.
    file(WRITE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake
        "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
        "    set(ENV{SOURCE_DATE_EPOCH} ${TULUMAKS_SOURCE_DATE_EPOCH})\n"
        "endif()\n")
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake PARENT_SCOPE)
endfunction()
