# Makes a build tree's package with CPack, in the folder OUT, and checks what
# it holds: each of the paths in CONTAINS; for a Debian package its control
# fields, and with LINTIAN, that lintian finds no error and no warning; with
# TEXT, that the file of that name in a zip is plain ASCII, which every code
# page and editor shows alike, with CR LF line ends only.
#
#   cmake -DCPACK=cpack -DBUILD=dir -DOUT=dir -DGENERATOR=DEB|ZIP -DCONTAINS="path|..."
#         [-DVERSION=x.y.z] [-DLINTIAN=lintian] [-DTEXT=name] -P package_check.cmake

file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G ${GENERATOR} -B ${OUT} --config ${BUILD}/CPackConfig.cmake
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
file(GLOB package ${OUT}/*.deb ${OUT}/*.zip)
if(NOT status EQUAL 0 OR NOT package)
    message(FATAL_ERROR "cpack -G ${GENERATOR} made no package:\n${log}")
endif()

if(GENERATOR STREQUAL "DEB")
    execute_process(COMMAND dpkg-deb -c ${package} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND dpkg-deb -f ${package} OUTPUT_VARIABLE control COMMAND_ERROR_IS_FATAL ANY)
    foreach(field "Package: tulumaks" "Version: ${VERSION}" "Architecture: ${arch}"
                  "Maintainer: [^<\n]+ <[^@>]+@[^>]+>" "Description: [^\n]+")
        if(NOT control MATCHES "(^|\n)${field}\n")
            message(FATAL_ERROR "${package}: no control field matching '${field}':\n${control}")
        endif()
    endforeach()
else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${package} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
endif()

string(REPLACE "|" ";" CONTAINS "${CONTAINS}")
foreach(path ${CONTAINS})
    string(FIND "${listing}" "${path}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${package} does not hold ${path}:\n${listing}")
    endif()
endforeach()

if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${package}
        OUTPUT_VARIABLE tags ERROR_VARIABLE tags RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lintian finds errors or warnings in ${package}:\n${tags}")
    endif()
endif()

if(TEXT)
    file(MAKE_DIRECTORY ${OUT}/unpacked)
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${package} WORKING_DIRECTORY ${OUT}/unpacked
        COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB text ${OUT}/unpacked/*/${TEXT})
    # Byte by byte, since file(READ) as text drops CRs.
    file(READ ${text} hex HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
    string(REPLACE "0d 0a " "" bare "${bytes}")
    if(NOT bytes MATCHES "0d 0a " OR bare MATCHES "(^| )(0d|0a) ")
        message(FATAL_ERROR "${TEXT} in ${package} does not have CR LF line ends only")
    endif()
    if(bytes MATCHES "(^| )[89a-f][0-9a-f] ")
        message(FATAL_ERROR "${TEXT} in ${package} is not plain ASCII")
    endif()
endif()
message(STATUS "${package}:\n${listing}")
