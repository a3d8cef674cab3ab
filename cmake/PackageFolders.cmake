# Run by CPack once the files are staged, before they are packed: every
# folder of the package is rwxr-xr-x, as Debian wants it, whatever the umask
# of whoever makes the package (CPack creates them as the umask allows).
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY} DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# A zip dates its entries in local time (DOS times): packed in UTC, it is
# the same whatever the packager's time zone.
set(ENV{TZ} UTC0)
