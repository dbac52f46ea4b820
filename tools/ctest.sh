# shellcheck shell=bash
# One ctest run in a given environment, counted from CTest's own records:
# its JUnit file, and the dashboard record for how each process ended
# (tools/crashes.sh keeps what a crash leaves). PASSED, FAILED and RETRIED
# add up every run of the job, PHASE_TIMES holds the name and seconds of
# each (tools/streams.sh).
PASSED=0 FAILED=0 RETRIED=()

# The folder whose CTestTestfile.cmake names the tests, where CTest also
# keeps its records (Testing/): the build itself, or a stream's own folder,
# so that ctest runs side by side never share them (tools/streams.sh).
# TEST_JOBS: how many tests one ctest run starts at once.
TEST_DIR=$BUILD
TEST_JOBS=$JOBS

# When a test hangs, its watchdog has Wine's debugger write the stack of
# every thread of every process in the prefix to the test's output
# (tests/support/watchdog.h): what the hang waits for, and on whom.
export QV_HANG_COMMAND='winedbg --command "bt all" %lu'

# Debian's own python3 (tools/packages.sh), whatever else is on the PATH.
results() { /usr/bin/python3 "$ROOT/tools/ctest_results.py" "$@"; }

dashboard_xml() {  # the record of ctest -T Test, in the folder Testing/TAG names
    local tag
    tag=$(head -n 1 "$TEST_DIR/Testing/TAG" 2>/dev/null) || true
    echo "$TEST_DIR/Testing/${tag:-none}/Test.xml"
}

# regex_literal TEXT: a regular expression for TEXT alone; CTest's take a
# backslash before any character as that character itself.
# shellcheck disable=SC2001
regex_literal() { sed 's/[^[:alnum:]_]/\\&/g' <<<"$1"; }

# run_alone NAME PHASE VAR=VALUE...: 0 when exactly the test NAME ran again,
# and passed; 3 when Wine crashed under it again; 1 otherwise.
run_alone() {
    local test=$1 phase=$2 dir rc=0 out
    shift 2
    dir=$(mktemp -d)
    touch "$dir/stamp"
    rm -f "$(dashboard_xml)"
    with_cores pinned "$TEST_CPU" env "$@" ctest --test-dir "$TEST_DIR" -T Test --output-on-failure --timeout 120 \
        --output-junit "$dir/junit.xml" -R "^$(regex_literal "$test")\$" </dev/null || true
    if ! results --only "$test" "$dir/junit.xml"; then
        rc=1
        results --failures "$dir/junit.xml" "$(dashboard_xml)" | tell
        out=$(results --crashes "$CRASH_DIR" --phase "$phase, run alone" "$dir/junit.xml" "$(dashboard_xml)")
        grep -q $'^crashed\t' <<<"$out" && rc=3
        record_crashes "$dir/stamp" <<<"$out"
    fi
    rm -rf "$dir"
    return "$rc"
}

# ctest_run NAME CPUS VAR=VALUE... -- CTEST-ARGS...: one ctest run in the
# environment given, on CPUS (pinned), its results added to those of the
# phase (ctest_phase's out and rc). CTest's own output goes to standard
# output; each failed test's output is told (tell) as well.
ctest_run() {
    local name=$1 cpus=$2 vars=() dir code=0 mine
    shift 2
    while [ "$1" != "--" ]; do vars+=("$1"); shift; done
    shift
    dir=$(mktemp -d)
    touch "$dir/stamp"
    rm -f "$(dashboard_xml)"
    prefix_again "${vars[@]}"
    with_cores pinned "$cpus" env "${vars[@]}" ctest --test-dir "$TEST_DIR" -T Test -j "$TEST_JOBS" \
        --output-on-failure --timeout 120 --output-junit "$dir/junit.xml" "$@" </dev/null || code=$?
    [ "$code" -eq 0 ] || rc=$code
    # A ctest that wrote no results failed the phase; one that found no tests did not.
    mine=$(results --crashes "$CRASH_DIR" --phase "$name" "$dir/junit.xml" "$(dashboard_xml)") || mine=$'failed\t1'
    out+=$'\n'$mine
    results --failures "$dir/junit.xml" "$(dashboard_xml)" 2>/dev/null | tell
    # Every crash and fault leaves its backtrace in build/crashes.
    record_crashes "$dir/stamp" <<<"$mine"
    rm -rf "$dir"
}

# ctest_phase NAME VAR=VALUE... -- CTEST-ARGS... : the tests that CTEST-ARGS
# select, in the environment given, their counts added up. In a stream,
# those that run alone run on TEST_CPU, after the others.
ctest_phase() {
    local name=$1 vars=() rc=0 out="" kind value passed=0 failed=0 crashed=() test start=$SECONDS
    shift
    while [ "$1" != "--" ]; do vars+=("$1"); shift; done
    shift
    log "tests: $name"
    if [ -n "$TEST_CPU" ]; then
        ctest_run "$name" "$OTHER_CPUS" "${vars[@]}" -- -L '^cpu:any$' "$@"
        ctest_run "$name" "$TEST_CPU" "${vars[@]}" -- -L '^cpu:server$' "$@"
    else
        ctest_run "$name" "" "${vars[@]}" -- "$@"
    fi
    while IFS=$'\t' read -r kind value; do
        case $kind in
        passed) passed=$((passed + value)) ;;
        failed) failed=$((failed + value)) ;;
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
            log "Wine crashed under $test ($name); running it once more"
            retry=0
            run_alone "$test" "$name" "${vars[@]}" || retry=$?
            [ "$retry" -eq 3 ] && [ "$tries" -lt 2 ] && continue
            break
        done
        if [ "$retry" -eq 0 ]; then
            log "  $test passed when run again"
            failed=$((failed - 1)) passed=$((passed + 1))
            RETRIED+=("$test ($name)")
        else
            log "  $test failed again"
        fi
    done
    log "  $name: $passed passed, $failed failed, $((SECONDS - start)) s"
    PHASE_TIMES+=("$name"$'\t'"$((SECONDS - start))")
    PASSED=$((PASSED + passed))
    FAILED=$((FAILED + failed))
}
