# Checks a package that CPack made from a build tree against the sources it
# comes from, read apart from the build: CHANGELOG (through
# dpkg-parsechangelog) for the version and the date, LICENSE for the
# licence text. It is given the folder that cpack wrote the package in (its
# -B), PACKAGE_DIRECTORY, where the package is the only one of its kind
# (GENERATOR), and the build tree BUILD that it was made from; it unpacks it
# in PACKAGE_DIRECTORY/unpacked. Made under a private umask (as
# tests/tree/package_made.cmake makes it), it shows that the umask does not
# reach the package's modes.
#
# - It is named for the version, and holds exactly the files it should, by
#   their whole paths, each dated the release's time (or EPOCH, the
#   SOURCE_DATE_EPOCH that the tree was configured with, when given; or
#   PACK_EPOCH, when given, which was set for cpack and then dates the
#   package alone).
# - Neither the manual page nor README.txt shows a line of its template
#   that marks where the documents' generator writes.
# - A Debian package, tulumaks_VERSION_ARCHITECTURE.deb: its members as
#   dpkg-deb makes them; its control fields, Version CHANGELOG's; a Depends
#   field when the program is linked dynamically (the build's
#   TULUMAKS_LINK_CHOSEN); a manual page of the version and the day; a
#   copyright file with LICENSE's text; with LINTIAN, no lintian error or
#   warning.
# - A zip, tulumaks-VERSION-win64.zip, VERSION as a Windows user reads it (a
#   candidate's ~ written -, 3.2.0-rc1): every text file with CR LF line
#   ends, a README.txt titled with that version, a LICENSE.txt that is
#   LICENSE, a program stamped with the day, there and in the build tree
#   (when OBJDUMP names a reader of its headers, which also shows that it
#   needs no DLL beyond Windows' own), and whose version resource, read
#   back by WINDRES when given, carries that version in its strings, the
#   numbers and flags that cmake/VersionResource.cmake gives the version
#   (a release's own numbers and 0; a candidate's below its release, and a
#   pre-release), and LICENSE's holder and copyright.
# - A Debian package's copyright file names LICENSE's year and holder, and
#   its maintainer is CHANGELOG's.
#
# ARCHITECTURE is the Debian package's, when it is not this host's (a cross
# tree's).
#
#   cmake -DPACKAGE_DIRECTORY=dir -DBUILD=dir -DSOURCE=dir -DGENERATOR=DEB|ZIP [-DEPOCH=seconds]
#         [-DPACK_EPOCH=seconds] [-DARCHITECTURE=name] [-DLINTIAN=lintian] [-DOBJDUMP=objdump]
#         [-DWINDRES=windres] -P package_check.cmake

cmake_minimum_required(VERSION 3.25)

if(GENERATOR STREQUAL "DEB")
    set(kind deb)
else()
    set(kind zip)
endif()
file(GLOB package ${PACKAGE_DIRECTORY}/*.${kind})
list(LENGTH package count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "${PACKAGE_DIRECTORY} holds ${count} packages (.${kind}), not the one that cpack made: ${package}")
endif()
function(fail text)
    message(FATAL_ERROR "${package}: ${text}")
endfunction()
# A shipped text shows no line of its template that marks where the
# documents' generator writes.
function(no_markers name text)
    if(text MATCHES "[^\n]*(begin|end) generated [^\n]*")
        fail("${name} shows the line '${CMAKE_MATCH_0}' of its template")
    endif()
endfunction()

# The release, from CHANGELOG; the day of what was built, from its
# timestamp or EPOCH; the minute of the package's entries, from that or
# PACK_EPOCH.
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)
tulumaks_changelog_fields(${SOURCE}/CHANGELOG "" Version Timestamp Maintainer)
if(NOT DEFINED EPOCH)
    set(EPOCH ${Timestamp})
endif()
if(NOT DEFINED PACK_EPOCH)
    set(PACK_EPOCH ${EPOCH})
endif()
set(ENV{SOURCE_DATE_EPOCH} ${PACK_EPOCH})  # which string(TIMESTAMP) follows
string(TIMESTAMP minute "%Y-%m-%d %H:%M" UTC)
set(ENV{SOURCE_DATE_EPOCH} ${EPOCH})
string(TIMESTAMP day "%Y-%m-%d" UTC)
# The copyright, "YEAR HOLDER", its holder and the permission notice, as
# LICENSE states them.
tulumaks_licence_fields(${SOURCE}/LICENSE "")

set(unpacked ${PACKAGE_DIRECTORY}/unpacked)
file(REMOVE_RECURSE ${unpacked})
file(MAKE_DIRECTORY ${unpacked})
get_filename_component(name ${package} NAME)
if(GENERATOR STREQUAL "DEB")
    load_cache(${BUILD} READ_WITH_PREFIX build_ TULUMAKS_LINK_CHOSEN)
    if(ARCHITECTURE)
        set(arch ${ARCHITECTURE})
    else()
        execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    if(NOT name STREQUAL "tulumaks_${Version}_${arch}.deb")
        fail("the Debian package is not named tulumaks_${Version}_${arch}.deb")
    endif()
    set(expected ./usr/bin/tulumaks ./usr/share/doc/tulumaks/changelog.gz ./usr/share/doc/tulumaks/copyright
        ./usr/share/man/man1/tulumaks.1.gz)
    if(build_TULUMAKS_LINK_CHOSEN STREQUAL "static")
        list(APPEND expected ./usr/share/lintian/overrides/tulumaks)
    endif()
    # Its members, as ar lists them, with the modes and owner that dpkg-deb
    # gives them: rw-r--r-- root's.
    execute_process(COMMAND ar tv ${package} OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" members "${members}")
    string(REPLACE "\n" ";" members "${members}")
    foreach(member IN LISTS members)
        if(NOT member MATCHES "^rw-r--r-- 0/0 ")
            fail("its member '${member}' is not rw-r--r-- 0/0, as dpkg-deb makes its members")
        endif()
    endforeach()
    # dpkg-deb lists the entries' dates in the local time: here in UTC, as
    # the minute is.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 dpkg-deb -c ${package} OUTPUT_VARIABLE listing
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb -x ${package} ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
    # drwxr-xr-x root/root 0 2026-12-20 00:00 ./usr/bin/
    string(REGEX REPLACE "\n$" "" entries "${listing}")
    string(REPLACE "\n" ";" entries "${entries}")
    set(files "")
    foreach(entry IN LISTS entries)
        if(NOT entry MATCHES "^([^ ]+) +([^ ]+) +[0-9]+ +([0-9-]+ [0-9:]+) +(.+)$")
            fail("an entry that dpkg-deb -c does not list as expected: '${entry}'")
        endif()
        set(mode ${CMAKE_MATCH_1})
        set(owner ${CMAKE_MATCH_2})
        set(date ${CMAKE_MATCH_3})
        set(path ${CMAKE_MATCH_4})
        if(NOT date STREQUAL minute)
            fail("${path} is dated ${date}, not ${minute}")
        endif()
        # Folders and programs rwxr-xr-x, other files rw-r--r--, all root's.
        if(path MATCHES "/$")
            set(want drwxr-xr-x)
        elseif(path MATCHES "^./usr/bin/")
            set(want -rwxr-xr-x)
        else()
            set(want -rw-r--r--)
        endif()
        if(NOT mode STREQUAL want OR NOT owner STREQUAL "root/root")
            fail("${path} is ${mode} ${owner}, not ${want} root/root")
        endif()
        if(NOT path MATCHES "/$")
            list(APPEND files ${path})
        endif()
    endforeach()

    execute_process(COMMAND dpkg-deb -f ${package} OUTPUT_VARIABLE control COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" maintainer "${Maintainer}")
    set(fields "Package: tulumaks" "Version: ${Version}" "Architecture: ${arch}"
        "Maintainer: ${maintainer}" "Description: [^\n]+")
    if(build_TULUMAKS_LINK_CHOSEN STREQUAL "dynamic")
        list(APPEND fields "Depends: [^\n]*libc6[^\n]*" "Depends: [^\n]*libstdc\\+\\+6[^\n]*")
    endif()
    foreach(field IN LISTS fields)
        if(NOT control MATCHES "(^|\n)${field}\n")
            string(REPLACE "\n" "\\n" shown "${field}")
            fail("no control field matching '${shown}' (linked ${build_TULUMAKS_LINK_CHOSEN}):\n${control}")
        endif()
    endforeach()

    # The manual page: .TH TULUMAKS 1 2026-12-20 "tulumaks 1.0.0" ...
    execute_process(COMMAND gzip -dc ${unpacked}/usr/share/man/man1/tulumaks.1.gz OUTPUT_VARIABLE manual
        COMMAND_ERROR_IS_FATAL ANY)
    no_markers("the manual page" "${manual}")
    string(REGEX MATCH "^\\.TH [^\n]*" title "${manual}")
    if(NOT title MATCHES "^\\.TH TULUMAKS 1 ${day} \"tulumaks ${Version}\" ")
        fail("the manual page is not of tulumaks ${Version} on ${day}: ${title}")
    endif()

    # The copyright file carries LICENSE's text: unfolded from the Debian
    # format (each line indented by one space, an empty line written " ."),
    # it holds LICENSE from the permission notice on.
    file(READ ${unpacked}/usr/share/doc/tulumaks/copyright copyright_file)
    string(FIND "${copyright_file}" "\nCopyright: ${copyright}\n" at)
    if(at EQUAL -1)
        fail("the copyright file does not name LICENSE's '${copyright}':\n${copyright_file}")
    endif()
    string(REPLACE "\n .\n" "\n\n" unfolded "${copyright_file}")
    string(REPLACE "\n " "\n" unfolded "${unfolded}")
    string(FIND "${unfolded}" "${permission}\n" at)
    if(NOT permission OR at EQUAL -1)
        fail("the copyright file does not carry the text of LICENSE:\n${copyright_file}")
    endif()
else()
    # The version as a Windows user reads it: a candidate's ~ is -.
    string(REPLACE "~" "-" windows_version "${Version}")
    set(top tulumaks-${windows_version}-win64)
    if(NOT name STREQUAL "${top}.zip")
        fail("the zip is not named ${top}.zip")
    endif()
    set(expected ${top}/LICENSE.txt ${top}/README.txt ${top}/bin/tulumaks.exe)
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${package} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package} WORKING_DIRECTORY ${unpacked}
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" files "${listing}")
    string(REPLACE "\n" ";" files "${files}")
    list(FILTER files EXCLUDE REGEX "/$")
    foreach(file IN LISTS files)
        file(TIMESTAMP ${unpacked}/${file} stamp "%Y-%m-%d %H:%M" UTC)
        if(NOT stamp STREQUAL minute)
            fail("${file} is dated ${stamp}, not ${minute}")
        endif()
    endforeach()

    # Text for Notepad: CR LF line ends only, each text the same bytes as
    # itself with its lines ended so. (That the texts are plain ASCII, for
    # any code page, is the documents' check, docs, of their sources.)
    include(${CMAKE_CURRENT_LIST_DIR}/../expect.cmake)
    foreach(text ${top}/LICENSE.txt ${top}/README.txt)
        file(READ ${unpacked}/${text} content)
        string(REPLACE "\r\n" "\n" content "${content}")
        string(REPLACE "\n" "\r\n" crlf "${content}")
        file(WRITE ${unpacked}/crlf.txt "${crlf}")
        tulumaks_first_difference(difference ${unpacked}/${text} ${unpacked}/crlf.txt)
        if(NOT difference STREQUAL "" OR NOT content MATCHES "\n")
            fail("${text} does not have CR LF line ends only, ${difference}")
        endif()
    endforeach()
    file(READ ${unpacked}/${top}/README.txt readme)
    no_markers(README.txt "${readme}")
    file(STRINGS ${unpacked}/${top}/README.txt readme LIMIT_COUNT 2)
    set(title "tulumaks ${windows_version} for Windows")
    string(LENGTH "${title}" length)
    string(REPEAT "=" ${length} rule)
    if(NOT readme STREQUAL "${title};${rule}")
        fail("README.txt is not titled '${title}', underlined in full: '${readme}'")
    endif()

    # LICENSE.txt is LICENSE, with CR LF line ends, byte for byte.
    file(READ ${SOURCE}/LICENSE licence)
    string(REPLACE "\n" "\r\n" licence "${licence}")
    file(WRITE ${unpacked}/licence.txt "${licence}")
    tulumaks_first_difference(difference ${unpacked}/${top}/LICENSE.txt ${unpacked}/licence.txt)
    if(NOT difference STREQUAL "")
        fail("LICENSE.txt is not LICENSE with CR LF line ends: it differs ${difference}")
    endif()

    # The version resource, read back from the program in the zip: its
    # strings name the release, and its numbers and flags are those of the
    # resource script that the build compiled (cmake/VersionResource.cmake
    # makes them, and the release check holds that to a table of versions),
    # VS_FF_PRERELEASE shown by windres as 0x2, and no flags as none.
    if(WINDRES)
        execute_process(COMMAND ${WINDRES} -i ${unpacked}/${top}/bin/tulumaks.exe -O rc OUTPUT_VARIABLE resource
            COMMAND_ERROR_IS_FATAL ANY)
        file(STRINGS ${BUILD}/version.rc script REGEX "^(FILEVERSION|FILEFLAGS) ")
        string(REGEX MATCH "FILEVERSION ([0-9,]+)" numbers "${script}")
        string(REPLACE "," ", " numbers "${CMAKE_MATCH_1}")
        set(flags "")
        if(script MATCHES "FILEFLAGS VS_FF_PRERELEASE")
            set(flags "FILEFLAGS 0x2")
        endif()
        string(REGEX MATCH "\n *FILEFLAGS [^\n]*" found_flags "${resource}")
        string(STRIP "${found_flags}" found_flags)
        if(NOT found_flags STREQUAL flags)
            fail("the program's version resource has the flags '${found_flags}', not '${flags}':\n${resource}")
        endif()
        foreach(entry "FILEVERSION ${numbers}" "PRODUCTVERSION ${numbers}"
                "VALUE \"FileVersion\", \"${windows_version}\"" "VALUE \"ProductVersion\", \"${windows_version}\""
                "VALUE \"CompanyName\", \"${holder}\"" "VALUE \"LegalCopyright\", \"Copyright (c) ${copyright}\"")
            string(FIND "${resource}" " ${entry}\n" at)
            if(at EQUAL -1)
                fail("the program's version resource has no '${entry}':\n${resource}")
            endif()
        endforeach()
    endif()

    # The program's time stamp, in the build tree as the linker wrote it and
    # in the zip as strip rewrote it. objdump shows it in the local time:
    # here in UTC.
    if(OBJDUMP)
        string(TIMESTAMP stamp "%a %b %d %H:%M:%S %Y" UTC)
        string(REGEX REPLACE " 0([1-9]) " "  \\1 " stamp "${stamp}")  # as ctime() writes the day
        foreach(exe ${BUILD}/tulumaks.exe ${unpacked}/${top}/bin/tulumaks.exe)
            execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 ${OBJDUMP} -p ${exe} OUTPUT_VARIABLE headers
                COMMAND_ERROR_IS_FATAL ANY)
            if(NOT headers MATCHES "Time/Date[ \t]+${stamp}\n")
                string(REGEX MATCH "Time/Date[^\n]*" found "${headers}")
                fail("${exe} is not stamped ${stamp}: ${found}")
            endif()
            # It needs no DLL beyond those that every Windows has: the
            # kernel's and the system's C runtime.
            string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${headers}")
            list(TRANSFORM dlls REPLACE "^DLL Name: " "")
            list(TRANSFORM dlls TOLOWER)
            list(REMOVE_ITEM dlls kernel32.dll msvcrt.dll)
            if(dlls OR NOT headers MATCHES "DLL Name: KERNEL32.dll")
                fail("${exe} needs DLLs that not every Windows has: ${dlls}")
            endif()
        endforeach()
    endif()
endif()

list(SORT files)
list(SORT expected)
if(NOT files STREQUAL expected)
    fail("holds the files\n  ${files}\nnot\n  ${expected}")
endif()

if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${package}
        OUTPUT_VARIABLE tags ERROR_VARIABLE tags RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        fail("lintian finds errors or warnings:\n${tags}")
    endif()
endif()
message(STATUS "${package}:\n${listing}")
