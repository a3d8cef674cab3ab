# The Windows tree's own checks beside the suite: the program's output as a
# user sees it, and the zip.
add_test(NAME windows_golden COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
    -DEXE=$<TARGET_FILE:tulumaks> -DGOLDEN=${golden} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/windows.out
    -P ${CMAKE_CURRENT_SOURCE_DIR}/golden.cmake)
set_tests_properties(windows_golden PROPERTIES ${suite_properties})

find_program(TULUMAKS_DPKG_PARSECHANGELOG dpkg-parsechangelog)
tulumaks_tool_test(windows_zip package NEEDS TULUMAKS_DPKG_PARSECHANGELOG PACKAGES dpkg-dev
    COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${PROJECT_SOURCE_DIR}
        -DOUT=${CMAKE_CURRENT_BINARY_DIR}/package_zip -DGENERATOR=ZIP -DOBJDUMP=${CMAKE_OBJDUMP}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/package_check.cmake)

# The console as the program leaves it: its code pages unchanged.
add_executable(console_code_page probes/console_code_page.cpp)
add_test(NAME windows_console COMMAND ${wine_env} ${CMAKE_COMMAND} "-DLAUNCHER=${launcher}"
    -DEXE=$<TARGET_FILE:tulumaks> -DPROBE=$<TARGET_FILE:console_code_page>
    -P ${CMAKE_CURRENT_SOURCE_DIR}/console_check.cmake)
set_tests_properties(windows_console PROPERTIES ${suite_properties})
