# shellcheck shell=bash disable=SC2034  # (TEST_CPU is for tools/ctest.sh)
# ./run test: every test under Wine, in phases, each with the environment its
# tests are labelled for (ctest_phase, tools/ctest.sh), in three streams side
# by side (tools/streams.sh): the 32-bit prefix's phases one after another,
# the main phase's tests again in a 64-bit prefix, and every fuzz target
# briefly (FUZZ_SECONDS, 10 by default); then the time of each phase and
# one line of counts.

# The tests that build in a folder of build/ of their own name (c-host,
# pkgconfig-hosts, sample-from-sdk), the same whatever the prefix: they run
# in a phase of their own in each prefix, one prefix at a time.
FOLDER_TESTS='^(c_host_msvc|pkgconfig_hosts|sample_builds_from_sdk)$'
FOLDER_LOCK="$BUILD/streams/folder-tests.lock"

run_tests() {
    timed build build
    cpu_split 2
    # The fuzz targets start first: while the prefixes are made, the
    # machine has cores to spare.
    stream fuzz fuzz_phase "${FUZZ_SECONDS:-10}"
    timed "Wine prefix, 32-bit" wine_up
    wine64_up
    rm -rf "$CRASH_DIR" "$FOLDER_LOCK"
    timed "the test programs' lists" stream_labels "$FOLDER_TESTS"
    log "the tests run side by side; each stream's CTest output: $BUILD/streams/*/output.log"
    stream 32-bit prefix32_phases
    stream 64-bit prefix64_phases
    streams_wait
    if [ "${#RETRIED[@]}" -gt 0 ]; then
        log "passed when run again after a crash of Wine: ${RETRIED[*]}"
    fi
    if [ "${#CRASHES[@]}" -gt 0 ]; then
        log "backtraces of the crashes and faults: ${CRASHES[*]}"
    fi
    phase_times
    echo "tests: $PASSED passed, $FAILED failed"
    [ "$FAILED" -eq 0 ]
}

# Tests labelled with what they need of the environment: a user locale
# other than English (United States), or an 8-bit palette display.
prefix32_phases() {
    TEST_CPU=${SERVER_CPUS[0]}
    ctest_phase "en_US, 24-bit display" -- -LE '^(locale:nl_BE|display8)$' -E "$FOLDER_TESTS"
    ctest_phase "nl_BE" LANG=nl_BE.UTF-8 LC_ALL=nl_BE.UTF-8 -- -L '^locale:nl_BE$'
    ctest_phase "8-bit display" DISPLAY="$DISPLAY8" -- -L '^display8$'
    folder_phase "en_US, 24-bit display"
}

# Most hosts run as 32-bit programs on 64-bit Windows: the same binaries
# again, under WoW64 in a 64-bit prefix. The checks of the built files
# (label native) start no Windows program, so they have nothing to find
# there. Its tests that build in build/ run first, while the other stream
# is at its main phase.
prefix64_phases() {
    local name="en_US, 24-bit display, 64-bit prefix (WoW64)"
    TEST_CPU=${SERVER_CPUS[1]}
    timed "Wine prefix" wine64_make
    folder_phase "$name" "${WINE64_ENV[@]}"
    ctest_phase "$name" "${WINE64_ENV[@]}" -- -LE '^(locale:nl_BE|display8|native)$' -E "$FOLDER_TESTS"
}

# folder_phase NAME VAR=VALUE...: the phase of the tests that build in
# build/, once no other stream runs its own: a symbolic link naming the
# process that holds it, made in one step, is the lock; one whose holder
# is gone is taken over.
folder_phase() {
    local name=$1 holder
    shift
    until ln -s "$BASHPID" "$FOLDER_LOCK" 2>/dev/null; do
        holder=$(readlink "$FOLDER_LOCK") && ! kill -0 "$holder" 2>/dev/null && rm -f "$FOLDER_LOCK"
        sleep 1
    done
    ctest_phase "$name, the builds in build/" "$@" -- -R "$FOLDER_TESTS"
    rm -f "$FOLDER_LOCK"
}

# fuzz_phase SECONDS: every fuzz target, natively: each counts as one test.
fuzz_phase() {
    timed "fuzz targets, $1 s each" on_cpu "$OTHER_CPUS" fuzz_targets "$1"
    PASSED=${#FUZZ_PASSED[@]} FAILED=${#FUZZ_FAILED[@]}
}
