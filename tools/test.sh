# shellcheck shell=bash
# ./run test: every test under Wine, in phases, each with the environment its
# tests are labelled for (ctest_phase, tools/ctest.sh), then the main phase's
# tests again in a 64-bit prefix, then each fuzz target briefly
# (FUZZ_SECONDS, 10 by default), and one line of counts.

run_tests() {
    build
    wine_up
    rm -rf "$CRASH_DIR"
    # Tests labelled with what they need of the environment: a user locale
    # other than English (United States), or an 8-bit palette display.
    ctest_phase "en_US, 24-bit display" -- -LE '^(locale:nl_BE|display8)$'
    ctest_phase "nl_BE" LANG=nl_BE.UTF-8 LC_ALL=nl_BE.UTF-8 -- -L '^locale:nl_BE$'
    ctest_phase "8-bit display" DISPLAY="$DISPLAY8" -- -L '^display8$'
    # Most hosts run as 32-bit programs on 64-bit Windows: the same binaries
    # again, under WoW64 in a 64-bit prefix. The checks of the built files
    # (label native) start no Windows program, so they have nothing to
    # find there.
    wine64_up
    ctest_phase "en_US, 24-bit display, 64-bit prefix (WoW64)" "${WINE64_ENV[@]}" -- \
        -LE '^(locale:nl_BE|display8|native)$'
    # Every fuzz target briefly, natively: each counts as one test.
    log "tests: fuzz targets, ${FUZZ_SECONDS:-10} s each"
    fuzz_targets "${FUZZ_SECONDS:-10}"
    PASSED=$((PASSED + ${#FUZZ_PASSED[@]}))
    FAILED=$((FAILED + ${#FUZZ_FAILED[@]}))
    if [ "${#RETRIED[@]}" -gt 0 ]; then
        log "passed when run again after a crash of Wine: ${RETRIED[*]}"
    fi
    if [ "${#CRASHES[@]}" -gt 0 ]; then
        log "backtraces of the crashes and faults: ${CRASHES[*]}"
    fi
    echo "tests: $PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}
