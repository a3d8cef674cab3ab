# What the checks written in bash share, sourced by each: a failure is said
# and counted (fail); what cannot run here is said and counted (skip); and a
# check ends with finish: status 1 when anything failed, else 77 when
# anything was skipped (the tree's rule for a test that could not run:
# CTest's SKIP_RETURN_CODE, which the verdict fails in CI), else 0.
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
    ((skips == 0)) || exit 77
    exit 0
}
