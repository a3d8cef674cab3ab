# Installs a build tree into a staging folder (DESTDIR) under the prefix
# /usr, checks that the manual page is there, and runs the installed program
# against the golden file.
#
#   cmake -DBUILD=dir -DSTAGE=dir -DGOLDEN=file -P install_check.cmake

file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS ${STAGE}/usr/share/man/man1/tulumaks.1)
    message(FATAL_ERROR "the manual page was not installed in ${STAGE}/usr/share/man/man1")
endif()

set(EXE ${STAGE}/usr/bin/tulumaks)
set(OUT ${STAGE}/out)
include(${CMAKE_CURRENT_LIST_DIR}/golden.cmake)
