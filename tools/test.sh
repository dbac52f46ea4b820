# shellcheck shell=bash
# ./run test: every test under Wine, in phases, each with the environment its
# tests are labelled for (ctest_phase, tools/ctest.sh), then each fuzz target
# briefly (FUZZ_SECONDS, 10 by default), and one line of counts.

run_tests() {
    build
    wine_up
    # Tests labelled with what they need of the environment: a user locale
    # other than English (United States), or an 8-bit palette display.
    ctest_phase "en_US, 24-bit display" -- -LE '^(locale:nl_BE|display8)$'
    ctest_phase "nl_BE" LANG=nl_BE.UTF-8 LC_ALL=nl_BE.UTF-8 -- -L '^locale:nl_BE$'
    ctest_phase "8-bit display" DISPLAY="$DISPLAY8" -- -L '^display8$'
    # Every fuzz target briefly, natively: each counts as one test.
    log "tests: fuzz targets, ${FUZZ_SECONDS:-10} s each"
    fuzz_targets "${FUZZ_SECONDS:-10}"
    PASSED=$((PASSED + ${#FUZZ_PASSED[@]}))
    FAILED=$((FAILED + ${#FUZZ_FAILED[@]}))
    if [ "${#RETRIED[@]}" -gt 0 ]; then
        log "passed when run again after a crash of Wine: ${RETRIED[*]}"
    fi
    echo "tests: $PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}
