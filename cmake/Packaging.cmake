# Installing and packaging: the program in bin/ and, off Windows, its manual
# page in share/man/man1/. CPack makes a Debian package from a Linux build
# and a zip archive from a Windows build.
include(GNUInstallDirs)
install(TARGETS tulumaks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(NOT WIN32)
    configure_file(doc/tulumaks.1.in tulumaks.1 @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tulumaks.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME tulumaks)
set(CPACK_PACKAGE_VENDOR "The tulumaks developers")
set(CPACK_PACKAGE_CONTACT "The tulumaks developers <tulumaks@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "tulumaks computes the income tax of a resident, a foreign worker and an ally
on fixed amounts and prints one report line for each computation.")
set(CPACK_STRIP_FILES ON)
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    # A dynamically linked build depends on the shared libraries it uses.
    find_program(TULUMAKS_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(TULUMAKS_DPKG_SHLIBDEPS)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
endif()
include(CPack)
