# shellcheck shell=bash
# One ctest run in a given environment, counted from CTest's own records:
# its JUnit file, and the dashboard record for how each process ended.
# PASSED, FAILED and RETRIED add up every run of the job.
PASSED=0 FAILED=0 RETRIED=()

# Debian's own python3 (tools/packages.sh), whatever else is on the PATH.
results() { /usr/bin/python3 "$ROOT/tools/ctest_results.py" "$@"; }

dashboard_xml() {  # the record of ctest -T Test, in the folder Testing/TAG names
    local tag
    tag=$(head -n 1 "$BUILD/Testing/TAG" 2>/dev/null) || true
    echo "$BUILD/Testing/${tag:-none}/Test.xml"
}

# regex_literal TEXT: a regular expression for TEXT alone; CTest's take a
# backslash before any character as that character itself.
# shellcheck disable=SC2001
regex_literal() { sed 's/[^[:alnum:]_]/\\&/g' <<<"$1"; }

# run_alone NAME VAR=VALUE...: 0 when exactly the test NAME ran again, and
# passed; 3 when Wine crashed under it again; 1 otherwise.
run_alone() {
    local test=$1 dir rc=0
    shift
    dir=$(mktemp -d)
    rm -f "$(dashboard_xml)"
    env "$@" ctest --test-dir "$BUILD" -T Test --output-on-failure --timeout 120 \
        --output-junit "$dir/junit.xml" -R "^$(regex_literal "$test")\$" </dev/null || true
    if ! results --only "$test" "$dir/junit.xml"; then
        rc=1
        results "$dir/junit.xml" "$(dashboard_xml)" | grep -q $'^crashed\t' && rc=3
    fi
    rm -rf "$dir"
    return "$rc"
}

# ctest_phase NAME VAR=VALUE... -- CTEST-ARGS... : one ctest run in the
# environment given, its counts added up.
ctest_phase() {
    local name=$1 vars=() dir rc=0 out kind value passed=0 failed=0 crashed=() test
    shift
    while [ "$1" != "--" ]; do vars+=("$1"); shift; done
    shift
    dir=$(mktemp -d)
    rm -f "$(dashboard_xml)"
    log "tests: $name"
    env "${vars[@]}" ctest --test-dir "$BUILD" -T Test -j "$JOBS" --output-on-failure --timeout 120 \
        --output-junit "$dir/junit.xml" "$@" || rc=$?
    # A ctest that wrote no results failed the phase; one that found no tests did not.
    out=$(results "$dir/junit.xml" "$(dashboard_xml)") || out=$'failed\t1'
    rm -rf "$dir"
    while IFS=$'\t' read -r kind value; do
        case $kind in
        passed) passed=$value ;;
        failed) failed=$value ;;
        crashed) crashed+=("$value") ;;
        skipped) log "  skipped, counted with the passed as CTest counts it: $value" ;;
        esac
    done <<<"$out"
    [ $((passed + failed)) -gt 0 ] || [ "$rc" -eq 0 ] || failed=1
    # A test whose Wine process was killed by a Unix signal met a crash of
    # Wine itself, seen rarely under heavy parallel load: a failed check, a
    # Windows exception (the test hosts end those with exit code 4) or an
    # abort is never retried. Such a test runs once more, alone, and counts
    # as that run does; only when Wine crashes under that run too does it
    # get one more. Each retry is reported.
    local tries retry
    for test in "${crashed[@]}"; do
        for tries in 1 2; do
            log "Wine crashed under $test; running it once more"
            retry=0
            run_alone "$test" "${vars[@]}" || retry=$?
            [ "$retry" -eq 3 ] && [ "$tries" -lt 2 ] && continue
            break
        done
        if [ "$retry" -eq 0 ]; then
            log "  $test passed when run again"
            failed=$((failed - 1)) passed=$((passed + 1))
            RETRIED+=("$test")
        else
            log "  $test failed again"
        fi
    done
    PASSED=$((PASSED + passed))
    FAILED=$((FAILED + failed))
}
