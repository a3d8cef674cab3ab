# The version resource of the Windows program, which Windows shows in its
# Properties: the release's version, product name and copyright
# (packaging/windows/version.rc.in), compiled into the target.
macro(tulumaks_version_resource target)
    enable_language(RC)
    tulumaks_configure(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${PROJECT_BINARY_DIR}/version.rc)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/version.rc)
endmacro()
