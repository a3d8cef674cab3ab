# The release code (cmake/ReleaseFacts.cmake, and the version resource it feeds)
# tried on CHANGELOGs other than today's, and checked against an independent
# reading of each: dpkg-parsechangelog for the version, the maintainer and
# the time, and date -u for the day. Run in a time zone far from UTC, so
# that a day taken in local time shows.
#
#   cmake -DSOURCE=dir -DWORK=dir -P release_check.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)

file(REMOVE_RECURSE ${WORK})
set(failures "")
set(maintainer "The tulumaks developers <tulumaks@example.org>")

# release NAME EPOCH|- ENTRY...: a CHANGELOG of the entries given, newest
# first, each "version|date"; with SOURCE_DATE_EPOCH set to EPOCH when
# configuring, unless it is -.
function(release name epoch)
    set(text "")
    foreach(entry ${ARGN})
        string(REPLACE "|" ";" entry "${entry}")
        list(GET entry 0 version)
        list(GET entry 1 date)
        string(APPEND text "tulumaks (${version}) unstable; urgency=medium\n\n  * A change.\n\n"
            " -- ${maintainer}  ${date}\n\n")
    endforeach()
    set(TULUMAKS_CHANGELOG ${WORK}/${name}/CHANGELOG)
    file(WRITE ${TULUMAKS_CHANGELOG} "${text}")

    tulumaks_changelog_fields(${TULUMAKS_CHANGELOG} want_ Version Maintainer Timestamp)
    if(epoch STREQUAL "-")
        unset(ENV{SOURCE_DATE_EPOCH})
    else()
        set(ENV{SOURCE_DATE_EPOCH} ${epoch})
        set(want_Timestamp ${epoch})
    endif()
    execute_process(COMMAND date -u -d @${want_Timestamp} +%F OUTPUT_VARIABLE want_day
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

    include(${SOURCE}/cmake/ReleaseFacts.cmake)
    unset(ENV{SOURCE_DATE_EPOCH})

    # The version resource, configured as the Windows build configures it
    # from the version that project() splits.
    string(REPLACE "." ";" parts ${TULUMAKS_VERSION})
    list(GET parts 0 PROJECT_VERSION_MAJOR)
    list(GET parts 1 PROJECT_VERSION_MINOR)
    list(GET parts 2 PROJECT_VERSION_PATCH)
    set(PROJECT_VERSION ${TULUMAKS_VERSION})
    configure_file(${SOURCE}/packaging/windows/version.rc.in ${WORK}/${name}/version.rc @ONLY)
    file(STRINGS ${WORK}/${name}/version.rc file_version REGEX "^FILEVERSION ")
    string(REPLACE "." "," want_file_version "FILEVERSION ${want_Version},0")

    set(got "${TULUMAKS_VERSION}|${TULUMAKS_CONTACT}|${TULUMAKS_SOURCE_DATE_EPOCH}|${TULUMAKS_RELEASE_DATE}|${file_version}")
    set(want "${want_Version}|${want_Maintainer}|${want_Timestamp}|${want_day}|${want_file_version}")
    if(got STREQUAL want)
        message(STATUS "${name}: ${got}")
    else()
        set(failures "${failures}${name}:\n  got:  ${got}\n  want: ${want}\n" PARENT_SCOPE)
    endif()
endfunction()

release(today - "1.0.0|Sun, 20 Dec 2026 00:00:00 +0000")
release(newest_of_three - "2.13.7|Mon, 15 Feb 2027 10:20:30 +0000" "1.1.0|Sun, 31 Jan 2027 08:00:00 +0000"
    "1.0.0|Sun, 20 Dec 2026 00:00:00 +0000")
release(january - "1.1.0|Sun, 31 Jan 2027 08:00:00 +0000")
release(february_end - "1.2.0|Sun, 28 Feb 2027 23:59:59 +0000")
release(march_first - "1.3.0|Mon, 01 Mar 2027 00:00:00 +0000")
release(leap_day - "0.9.1|Thu, 29 Feb 2024 12:00:00 +0000")
release(last_hour_of_the_year - "1.0.1|Thu, 31 Dec 2026 23:30:00 +0000")
release(zone_ahead - "1.0.2|Fri, 01 Jan 2027 01:30:00 +0200")  # 2026-12-31 in UTC
release(zone_behind - "1.0.3|Tue, 30 Jun 2026 22:15:00 -0500")  # 2026-07-01 in UTC
release(last_century - "0.1.0|Fri, 31 Dec 1999 23:00:00 +0000")
# Zones of hours and minutes, each a day away from UTC by minutes.
release(zone_minutes_ahead - "1.4.5|Mon, 01 Mar 2027 05:20:00 +0530")  # 2027-02-28 23:50 in UTC
release(zone_minutes_behind - "2.7.9|Sun, 28 Feb 2027 15:00:00 -0930")  # 2027-03-01 00:30 in UTC
release(zone_quarter_hour - "3.1.4|Fri, 01 Jan 2027 05:44:59 +0545")  # 2026-12-31 23:59:59 in UTC
release(one_digit_day - "1.0.3|Mon,  1 Mar 2027 12:00:00 +0000")
release(two_digit_patch - "1.0.10|Mon, 01 Mar 2027 12:00:00 +0000")
release(epoch_when_configuring 1798761599 "1.0.0|Sun, 20 Dec 2026 00:00:00 +0000")  # 2026-12-31 23:59:59 UTC
if(failures)
    message(FATAL_ERROR "the release code reads these CHANGELOGs otherwise than dpkg-parsechangelog and date:\n"
        "${failures}")
endif()
