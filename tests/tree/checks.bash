# What the checks written in bash share, sourced by each: a failure is said
# and counted (fail), and what cannot run here is skipped, but fails where
# every test must run (skip; EVERY_TEST_RUNS=ON in the environment, as the
# tree sets it in CI). A check ends with: exit $((failures > 0)).
failures=0
# fail WHAT...
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# skip WHAT WHY
skip() {
    if [[ ${EVERY_TEST_RUNS-OFF} == ON ]]; then
        fail "$1 cannot run here: $2"
    else
        echo "skipped: $1 ($2)"
    fi
}
