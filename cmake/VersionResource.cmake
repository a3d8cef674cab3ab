# The version resource of the Windows program, which Windows shows in its
# Properties: the release's version, product name and copyright
# (packaging/windows/version.rc.in), compiled into the target.
macro(tulumaks_version_resource target)
    tulumaks_configure(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${PROJECT_BINARY_DIR}/version.rc)
    if(MINGW)
        # windres hands the script's path to its preprocessor through a shell,
        # and a path with a ' breaks that: it compiles the script by its bare
        # name, in the tree's folder, into an object that the link takes.
        add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/version.res
            COMMAND ${CMAKE_RC_COMPILER} -O coff version.rc version.res
            WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DEPENDS ${PROJECT_BINARY_DIR}/version.rc
            COMMENT "Compiling the version resource" VERBATIM)
        set_source_files_properties(${PROJECT_BINARY_DIR}/version.res PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
        target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/version.res)
    else()
        enable_language(RC)
        target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/version.rc)
    endif()
endmacro()
