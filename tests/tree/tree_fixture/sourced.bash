# A file that scripts source, without a line that starts a shell: it reads
# a variable that the table does not list.
echo "${UNSAID_SOURCED:?}"
