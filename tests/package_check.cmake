# Makes a build tree's package with CPack and checks what it holds: each of
# the paths in CONTAINS, and for a Debian package its control fields.
#
#   cmake -DCPACK=cpack -DBUILD=dir -DGENERATOR=DEB|ZIP -DCONTAINS="path|..." -DVERSION=x.y.z
#         -P package_check.cmake

set(out ${BUILD}/package-check)
file(REMOVE_RECURSE ${out})
execute_process(COMMAND ${CPACK} -G ${GENERATOR} -B ${out} --config ${BUILD}/CPackConfig.cmake
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
file(GLOB package ${out}/*.deb ${out}/*.zip)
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
message(STATUS "${package}:\n${listing}")
