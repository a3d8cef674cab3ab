# Installing and packaging. The program goes in bin/. Off Windows, the
# manual page and the documents go where a Debian package keeps them, each
# compressed with gzip -9n (no name, no time), and CPack makes a Debian
# package; on Windows, a readme and the licence go beside bin/, and CPack
# makes a zip archive. Each is of the release's version: a Debian package
# as CHANGELOG writes it (tulumaks_3.2.0~rc1_amd64.deb), a zip, its folder
# and its readme as a Windows user reads it (tulumaks-3.2.0-rc1-win64.zip).
include(GNUInstallDirs)
set(licence "${licence_text}")  # LICENSE, as ReleaseFacts.cmake read it

install(TARGETS tulumaks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})


if(WIN32)
    # Text for Notepad: CR LF line ends. The readme's title is underlined in
    # full.
    set(readme_title "tulumaks ${TULUMAKS_WINDOWS_VERSION} for Windows")
    string(LENGTH "${readme_title}" length)
    string(REPEAT "=" ${length} readme_rule)
    tulumaks_configure(doc/README-windows.txt.in README.txt NEWLINE_STYLE CRLF)
    configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)
else()
    # The licence as a machine-readable Debian copyright file, its text
    # taken from LICENSE.
    string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" licence "${licence}")
    string(STRIP "${licence}" licence)
    string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
    string(REPLACE "\n" "\n " licence "${licence}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: ${PROJECT_NAME}\n"
        "Upstream-Contact: ${TULUMAKS_CONTACT}\n\n"
        "Files: *\nCopyright: ${copyright}\nLicense: Expat\n ${licence}\n")

    tulumaks_configure(doc/tulumaks.1.in tulumaks.1)
    configure_file(CHANGELOG changelog COPYONLY)
    find_program(TULUMAKS_GZIP gzip REQUIRED)
    foreach(doc tulumaks.1 changelog)
        add_custom_command(OUTPUT ${doc}.gz COMMAND ${TULUMAKS_GZIP} -9nkf ${doc}
            DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${doc} VERBATIM)
    endforeach()
    add_custom_target(docs ALL DEPENDS tulumaks.1.gz changelog.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tulumaks.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
    # lintian flags every static link; this one is on purpose. The override
    # serves only the Debian package, which adds it as a component of its own.
    if(TULUMAKS_LINK_CHOSEN STREQUAL "static")
        install(FILES packaging/debian/lintian-overrides RENAME ${PROJECT_NAME}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT lintian EXCLUDE_FROM_ALL)
        set(CPACK_INSTALL_CMAKE_PROJECTS
            ${CMAKE_BINARY_DIR} ${PROJECT_NAME} Unspecified / ${CMAKE_BINARY_DIR} ${PROJECT_NAME} lintian /)
    endif()
endif()

set(CPACK_PACKAGE_VENDOR "${holder}")
set(CPACK_PACKAGE_CONTACT "${TULUMAKS_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION "tulumaks computes the income tax of each category of worker on fixed
amounts and prints one report line for each computation.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolders.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageMembers.cmake)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_VERSION ${TULUMAKS_WINDOWS_VERSION})
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGE_VERSION ${TULUMAKS_VERSION})
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    # The package is for the machine the program is built for: this host's,
    # as dpkg names it, or a cross tree's, under the Debian architecture
    # that its preset gives (linux-cross.cmake).
    if(CMAKE_CROSSCOMPILING)
        if(NOT TULUMAKS_DEBIAN_ARCHITECTURE)
            message(STATUS "tulumaks: no Debian architecture is given for this cross tree "
                "(TULUMAKS_DEBIAN_ARCHITECTURE), so it makes no Debian package")
            return()
        endif()
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${TULUMAKS_DEBIAN_ARCHITECTURE})
    endif()
    # A dynamically linked build depends on the shared libraries it uses,
    # which dpkg-shlibdeps knows for this host's architecture alone.
    find_program(TULUMAKS_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(TULUMAKS_DPKG_SHLIBDEPS AND NOT CMAKE_CROSSCOMPILING)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
endif()
include(CPack)
