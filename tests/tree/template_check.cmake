# Configures a template, as the build configures its own (tulumaks_configure
# of cmake/ReleaseFacts.cmake), with the release's facts and one more hole,
# @HOLE@, and prints what it made. A hole that nothing fills must stop it.
#
#   cmake -DSOURCE=dir -DWORK=dir -DHOLE=name -P template_check.cmake

cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/ReleaseFacts.cmake)
file(WRITE ${WORK}/template.in "version @TULUMAKS_VERSION@, copyright @copyright@, and @${HOLE}@\n")
tulumaks_configure(${WORK}/template.in ${WORK}/template)
file(READ ${WORK}/template made)
message(STATUS "configured: ${made}")
