# The release, as CHANGELOG's newest entry gives it: its version, which must
# be the project's, and its date. The date dates the manual page, and it is
# the timestamp of every artifact (the Windows linker's, the packages'),
# unless SOURCE_DATE_EPOCH is set when configuring, which then wins.
#
# Sets TULUMAKS_RELEASE_DATE (YYYY-MM-DD) and TULUMAKS_SOURCE_DATE_EPOCH.

file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG heading LIMIT_COUNT 1)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG trailers REGEX "^ -- ")
list(GET trailers 0 trailer)
if(NOT heading MATCHES "^${PROJECT_NAME} \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGELOG's newest entry is not for version ${PROJECT_VERSION}: '${heading}'")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT trailer MATCHES
        ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) \\+0000$")
    message(FATAL_ERROR "CHANGELOG's newest entry has no date in UTC, as 'Sun, 20 Dec 2026 00:00:00 +0000': '${trailer}'")
endif()
set(day ${CMAKE_MATCH_1})
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
set(year ${CMAKE_MATCH_3})
math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")

# Days since 1970-01-01 of a date in the proleptic Gregorian calendar, from
# March-based years (H. Hinnant's days_from_civil), for years from 1970 on.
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

math(EXPR released "${days} * 86400 + ${seconds}")
math(EXPR month_2 "100 + ${month}")
math(EXPR day_2 "100 + ${day}")
string(SUBSTRING ${month_2} 1 2 month_2)
string(SUBSTRING ${day_2} 1 2 day_2)
set(TULUMAKS_RELEASE_DATE ${year}-${month_2}-${day_2})
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(TULUMAKS_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    set(TULUMAKS_SOURCE_DATE_EPOCH ${released})
endif()
message(STATUS "tulumaks ${PROJECT_VERSION} of ${TULUMAKS_RELEASE_DATE}; artifacts dated ${TULUMAKS_SOURCE_DATE_EPOCH}")
