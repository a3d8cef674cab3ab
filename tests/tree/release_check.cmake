# The release code (cmake/ReleaseFacts.cmake, and the version resource that it
# feeds, cmake/VersionResource.cmake) tried on CHANGELOGs other than today's,
# releases and release candidates, and checked against an independent
# reading of each: dpkg-parsechangelog for the version, the maintainer and
# the time, and date -u for the day; and the versions that the build does
# not take, which it must refuse, naming each. Run in a time zone far from
# UTC, so that a day taken in local time shows.
#
#   cmake -DSOURCE=dir -DWORK=dir -P release_check.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)

file(REMOVE_RECURSE ${WORK})
set(failures "")
set(maintainer "The tulumaks developers <tulumaks@example.org>")

# release NAME EPOCH|- ENTRY... [RESOURCE NUMBERS]: a CHANGELOG of the
# entries given, newest first, each "version|date"; with SOURCE_DATE_EPOCH
# set to EPOCH when configuring, unless it is -. The version resource's
# numbers are NUMBERS when given (a candidate's), else the release's with a
# 0 after them.
function(release name epoch)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "RESOURCE" "")
    set(text "")
    foreach(entry ${arg_UNPARSED_ARGUMENTS})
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

    # The version resource, configured as the Windows build configures it.
    # A Windows user reads a candidate's ~ as -; a candidate is marked a
    # pre-release.
    include(${SOURCE}/cmake/VersionResource.cmake)
    set(PROJECT_NAME tulumaks)
    set(PROJECT_DESCRIPTION "A description")
    tulumaks_version_resource_file(${WORK}/${name}/version.rc)
    file(STRINGS ${WORK}/${name}/version.rc resource
        REGEX "^(FILEVERSION|PRODUCTVERSION|FILEFLAGS) |VALUE \"(File|Product)Version\"")
    list(TRANSFORM resource STRIP)
    string(REGEX REPLACE "~.*" "" want_numbers "${want_Version}")
    if(arg_RESOURCE)
        set(want_resource ${arg_RESOURCE})
    else()
        string(REPLACE "." "," want_resource "${want_numbers},0")
    endif()
    string(REPLACE "~" "-" want_windows "${want_Version}")
    set(want_flags 0)
    if(want_Version MATCHES "~")
        set(want_flags VS_FF_PRERELEASE)
    endif()
    set(want_resource "FILEVERSION ${want_resource}" "PRODUCTVERSION ${want_resource}" "FILEFLAGS ${want_flags}"
        "VALUE \"FileVersion\", \"${want_windows}\"" "VALUE \"ProductVersion\", \"${want_windows}\"")

    string(JOIN "|" got "${TULUMAKS_VERSION}" "${TULUMAKS_VERSION_NUMBERS}" "${TULUMAKS_CONTACT}"
        "${TULUMAKS_SOURCE_DATE_EPOCH}" "${TULUMAKS_RELEASE_DATE}" ${resource})
    string(JOIN "|" want "${want_Version}" "${want_numbers}" "${want_Maintainer}" "${want_Timestamp}" "${want_day}"
        ${want_resource})
    if(got STREQUAL want)
        message(STATUS "${name}: ${got}")
    else()
        set(failures "${failures}${name}:\n  got:  ${got}\n  want: ${want}\n" PARENT_SCOPE)
    endif()
endfunction()

# refused NAME HEADING REASON: a CHANGELOG whose newest entry's first line is
# HEADING stops the release code, saying REASON (literally, in its message
# read with every run of spaces and line ends as one space).
function(refused name heading reason)
    set(changelog ${WORK}/${name}/CHANGELOG)
    file(WRITE ${changelog} "${heading}\n\n  * A change.\n\n -- ${maintainer}  Mon, 01 Mar 2027 12:00:00 +0000\n")
    execute_process(COMMAND ${CMAKE_COMMAND} --warn-uninitialized -DTULUMAKS_CHANGELOG=${changelog} -P ${SOURCE}/cmake/ReleaseFacts.cmake
        OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
    string(REGEX REPLACE "[ \n]+" " " flat "${log}")
    string(FIND "${flat}" "${reason}" at)
    if(status EQUAL 0 OR at EQUAL -1)
        set(failures "${failures}${name}: '${heading}' ended with ${status}, not refused saying '${reason}':\n${log}\n"
            PARENT_SCOPE)
    else()
        message(STATUS "${name}: refused, saying '${reason}'")
    endif()
endfunction()

release(today - "1.0.0|Sun, 20 Dec 2026 00:00:00 +0000")
release(newest_of_three - "2.13.7|Mon, 15 Feb 2027 10:20:30 +0000" "2.13.7~rc1|Sun, 31 Jan 2027 08:00:00 +0000"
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
# Release candidates: their resource takes the numbers of the version just
# before their release, their own number fourth. The first is dated as
# date -R writes it in Pacific/Chatham, 13:45 ahead of UTC.
release(candidate - "3.2.0~rc1|Tue, 02 Mar 2027 01:15:00 +1345" RESOURCE 3,1,65535,1)  # 2027-03-01 in UTC
release(candidate_of_a_patch - "3.2.1~rc2|Mon, 01 Mar 2027 12:00:00 +0000" RESOURCE 3,2,0,2)
release(candidate_of_a_major - "3.0.0~rc3|Mon, 01 Mar 2027 12:00:00 +0000" RESOURCE 2,65535,65535,3)
release(candidate_of_two_digits - "1.0.10~rc12|Mon, 01 Mar 2027 12:00:00 +0000" RESOURCE 1,0,9,12)

# The versions that the build does not take, each named as written.
set(forms "It takes a release, MAJOR.MINOR.PATCH (as 3.2.0), or a release candidate, MAJOR.MINOR.PATCH~rcN")
foreach(version 3.2.0-rc1 3.2 3.2.0~beta1 3.2.0~rc0 3.2.0~rc01 1:3.2.0 3.02.0 3.2.65536 0.0.0~rc1)
    string(MAKE_C_IDENTIFIER "refused_${version}" name)
    refused(${name} "tulumaks (${version}) unstable; urgency=medium"
        "CHANGELOG's newest entry is of version '${version}', which the build does not take. ${forms}")
endforeach()
refused(refused_no_version "tulumaks 3.2.0 unstable; urgency=medium"
    "CHANGELOG's newest entry names no version, as 'tulumaks (1.0.0) unstable; ...': 'tulumaks 3.2.0 unstable; urgency=medium'")
if(failures)
    message(FATAL_ERROR "the release code reads these CHANGELOGs otherwise than dpkg-parsechangelog, date and "
        "the rules of its versions:\n${failures}")
endif()
