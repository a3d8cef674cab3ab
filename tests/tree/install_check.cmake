# Installs a build tree into a staging folder (DESTDIR) under the prefix
# /usr, stripped as the README installs it, checks that the manual page and
# the documents are there, and only the Debian package's lintian override is
# not, and runs the installed program against the golden file.
#
#   cmake -DBUILD=dir -DSTAGE=dir -DGOLDEN=file -DHINT=text -P install_check.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr --strip OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
foreach(file share/man/man1/tulumaks.1.gz share/doc/tulumaks/copyright share/doc/tulumaks/changelog.gz)
    if(NOT EXISTS ${STAGE}/usr/${file})
        message(FATAL_ERROR "${file} was not installed in ${STAGE}/usr")
    endif()
endforeach()
if(EXISTS ${STAGE}/usr/share/lintian)
    message(FATAL_ERROR "the Debian package's lintian override was installed in ${STAGE}/usr/share/lintian")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../expect.cmake)
tulumaks_expect(GOLDEN ${GOLDEN} OUT ${STAGE}/out HINT ${HINT} COMMAND ${STAGE}/usr/bin/tulumaks)
