#!/bin/sh
# Two variables that the table does not list, and one that the script sets
# itself, which it reads from no environment.
echo "${UNSAID_SH:-} ${UNSAID_DASH-}"
OWN=1
echo "${OWN:-}"
