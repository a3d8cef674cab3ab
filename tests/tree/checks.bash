# What the checks written in bash share, sourced by each: a failure is said
# and counted (fail); what cannot run here is said and counted (skip); and a
# check ends with finish: status 1 when anything failed, else the status of
# a test that could not run when anything was skipped (TULUMAKS_SKIPPED,
# which the tree tells every test: CTest's SKIP_RETURN_CODE, which the
# verdict fails in CI), else 0.
failures=0
skips=0
# fail WHAT...
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
# skip WHAT WHY
skip() {
    echo "skipped: $1 ($2)"
    skips=$((skips + 1))
}
finish() {
    if ((failures)); then
        echo "$failures checks failed"
        exit 1
    fi
    ((skips == 0)) || exit "${TULUMAKS_SKIPPED:?the tree tells each test the status of a skip}"
    exit 0
}
