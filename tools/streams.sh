# shellcheck shell=bash disable=SC2030,SC2031,SC2034,SC2317
# (A stream keeps its own counts, TEST_DIR, log and tell in its subshell
# on purpose; streams_wait reads them back from its folder.)
# Streams: jobs of ./run test that run side by side, each in the background
# with a folder of its own, build/streams/NAME. There a CTestTestfile names
# the build's tests, so that CTest keeps the stream's records (Testing/: the
# dashboard record that tells how each process ended, the costs, the logs)
# apart from every other stream's; there the stream's whole output goes
# (output.log), and its counts and times when it ends (counts). The
# terminal gets what the stream tells, each line headed by its name.
STREAM_PIDS=() STREAM_NAMES=()

# The name and seconds of each phase, "NAME<tab>SECONDS".
PHASE_TIMES=()

# tell: the lines on standard input, for the person at the terminal.
tell() { cat >&2; }

# timed NAME CMD...: CMD, its time kept in PHASE_TIMES.
timed() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    PHASE_TIMES+=("$name"$'\t'"$((SECONDS - start))")
}

# stream NAME FUNCTION ARGS...: FUNCTION in the background, as the stream
# NAME; streams_wait adds up its counts.
stream() {
    local dir="$BUILD/streams/$1"
    mkdir -p "$dir"
    rm -f "$dir/counts"
    printf 'subdirs("%s")\n' "$BUILD" >"$dir/CTestTestfile.cmake"
    # Where each test runs, as labels (stream_labels), once they are made.
    if [ -f "$BUILD/streams/labels.cmake" ]; then
        printf 'include("%s")\n' "$BUILD/streams/labels.cmake" >>"$dir/CTestTestfile.cmake"
    fi
    (
        STREAM=$1 TEST_DIR=$dir PASSED=0 FAILED=0 RETRIED=() CRASHES=() PHASE_TIMES=()
        shift
        exec 3>&2 >"$dir/output.log" 2>&1 </dev/null
        log() { printf '[run] %s\n' "$*"; printf '[run] %s: %s\n' "$STREAM" "$*" >&3; }
        tell() { sed "s/^/[$STREAM] /" >&3; }
        timed "in all" "$@"
        {
            printf 'passed\t%s\nfailed\t%s\n' "$PASSED" "$FAILED"
            local entry
            for entry in "${RETRIED[@]}"; do printf 'retried\t%s\n' "$entry"; done
            for entry in "${CRASHES[@]}"; do printf 'crash\t%s\n' "$entry"; done
            for entry in "${PHASE_TIMES[@]}"; do printf 'time\t%s\n' "$entry"; done
        } >"$dir/counts"
    ) &
    STREAM_PIDS+=("$!") STREAM_NAMES+=("$1")
}

# stream_labels ANY_CPU_REGEX: the labels that tell each stream's CTest runs
# which tests run on the processor of the wineserver (tools/ctest_labels.py),
# from CTest's list of the tests. CTest has each test program list its tests
# as a run starts, writing the lists into the build (gtest_discover_tests,
# PRE_TEST) when a program is newer than its list: this one run makes them,
# so that the streams, starting at once, only read them.
stream_labels() {
    mkdir -p "$BUILD/streams"
    ctest --test-dir "$BUILD" --show-only=json-v1 |
        /usr/bin/python3 "$ROOT/tools/ctest_labels.py" "$1" >"$BUILD/streams/labels.cmake"
}

# streams_wait: the end of every stream awaited, and its counts, retries,
# crash files and times added to this job's. A stream that ended without
# its counts failed, and shows the end of its output.
streams_wait() {
    local i name dir kind a b
    for i in "${!STREAM_PIDS[@]}"; do
        name=${STREAM_NAMES[$i]} dir="$BUILD/streams/${STREAM_NAMES[$i]}"
        wait "${STREAM_PIDS[$i]}" || true
        if [ ! -f "$dir/counts" ]; then
            log "the stream $name ended before its end; the last of its output ($dir/output.log):"
            tail -n 30 "$dir/output.log" >&2
            FAILED=$((FAILED + 1))
            continue
        fi
        while IFS=$'\t' read -r kind a b; do
            case $kind in
            passed) PASSED=$((PASSED + a)) ;;
            failed) FAILED=$((FAILED + a)) ;;
            retried) RETRIED+=("$a") ;;
            crash) CRASHES+=("$a") ;;
            time) PHASE_TIMES+=("$name: $a"$'\t'"$b") ;;
            esac
        done <"$dir/counts"
    done
    STREAM_PIDS=() STREAM_NAMES=()
}

process_tree() {  # process_tree PID: PID and every process under it
    local children child
    echo "$1"
    # (The kernel lists each thread's children, separated by spaces.)
    read -r -a children < <(cat /proc/"$1"/task/*/children 2>/dev/null) || true
    for child in "${children[@]}"; do
        process_tree "$child"
    done
}

# streams_stop: every stream still running ended, with every program it
# started (stop_all, tools/wine.sh). A program started in the background
# ignores an interrupt at the terminal: ./run takes it, and ends them.
streams_stop() {
    local pid tree
    for pid in "${STREAM_PIDS[@]}"; do
        mapfile -t tree < <(process_tree "$pid")
        kill "${tree[@]}" 2>/dev/null || true
    done
    STREAM_PIDS=() STREAM_NAMES=()
}

# phase_times: the time of each phase, and of the whole job so far.
phase_times() {
    local entry
    log "time of each phase:"
    for entry in "${PHASE_TIMES[@]}"; do
        printf '[run] %5s s  %s\n' "${entry##*$'\t'}" "${entry%$'\t'*}" >&2
    done
    printf '[run] %5s s  %s\n' "$SECONDS" "in all" >&2
}
