# The version resource of the Windows program, which Windows shows in its
# Properties: the release's version, product name and copyright
# (packaging/windows/version.rc.in), compiled into the target.
#
# Its strings name the version as a Windows user reads it
# (TULUMAKS_WINDOWS_VERSION: 3.2.0, or 3.2.0-rc1 for a candidate). Its
# numeric fields, FILEVERSION and PRODUCTVERSION, are four numbers that
# Windows compares in turn. A release X.Y.Z is X,Y,Z,0. A candidate N of
# X.Y.Z (X.Y.Z~rcN) must neither claim that release nor sort after it: it
# takes the numbers of the version just before X.Y.Z, with N fourth, so
# X,Y,Z-1,N, or X,Y-1,65535,N when Z is 0, or X-1,65535,65535,N when Y is
# 0 too (3.2.0~rc1 is 3,1,65535,1; 3.2.1~rc2 is 3,2,0,2), and FILEFLAGS
# marks it VS_FF_PRERELEASE.

# tulumaks_version_resource_file(OUTPUT): the resource script, configured
# from the release's facts (ReleaseFacts.cmake).
function(tulumaks_version_resource_file output)
    string(REPLACE "." ";" numbers ${TULUMAKS_VERSION_NUMBERS})
    set(resource_flags 0)
    if(TULUMAKS_CANDIDATE)
        list(GET numbers 0 major)
        list(GET numbers 1 minor)
        list(GET numbers 2 patch)
        if(patch GREATER 0)
            math(EXPR patch "${patch} - 1")
        elseif(minor GREATER 0)
            math(EXPR minor "${minor} - 1")
            set(patch 65535)
        else()
            math(EXPR major "${major} - 1")
            set(minor 65535)
            set(patch 65535)
        endif()
        set(numbers ${major} ${minor} ${patch} ${TULUMAKS_CANDIDATE})
        set(resource_flags VS_FF_PRERELEASE)
    else()
        list(APPEND numbers 0)
    endif()
    string(JOIN "," resource_numbers ${numbers})
    tulumaks_configure(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/windows/version.rc.in ${output})
endfunction()

macro(tulumaks_version_resource target)
    tulumaks_version_resource_file(${PROJECT_BINARY_DIR}/version.rc)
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
