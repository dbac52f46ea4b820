# shellcheck shell=bash
# ./run fuzz [SECONDS]: the library's logic without Windows calls, built
# natively with libFuzzer and the sanitizers, every target fuzzed at once,
# side by side (each is one process, on one core). ./run test runs each
# target briefly too, as one test each.

FUZZ_FAILED=()

# fuzz_targets SECONDS: builds and runs every target; the names of those
# that found a crash go to FUZZ_FAILED, the others to FUZZ_PASSED.
# FUZZ_PIDS: the targets' processes while they run.
FUZZ_PASSED=() FUZZ_PIDS=()
fuzz_targets() {
    local seconds=$1 dir="$BUILD/fuzz" target name names=() i
    FUZZ_FAILED=()
    FUZZ_PASSED=()
    FUZZ_PIDS=()
    ensure_packages clang libclang-rt-14-dev cmake ninja-build
    cmake -S "$ROOT/fuzz" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$dir" >/dev/null
    for target in "$dir"/fuzz_*; do
        [ -x "$target" ] || continue
        name=$(basename "$target")
        mkdir -p "$dir/corpus/$name" "$dir/crashes/$name"
        # A crash leaves its input in crashes/; it becomes a row of the
        # ordinary tests once mended.
        "$target" -max_total_time="$seconds" -max_len=512 -artifact_prefix="$dir/crashes/$name/" \
            "$dir/corpus/$name" >"$dir/$name.log" 2>&1 </dev/null &
        FUZZ_PIDS+=("$!") names+=("$name")
    done
    log "fuzzing ${#names[@]} targets side by side, $seconds s each"
    for i in "${!FUZZ_PIDS[@]}"; do
        if wait "${FUZZ_PIDS[$i]}"; then
            FUZZ_PASSED+=("${names[$i]}")
        else
            { echo "--- ${names[$i]} ---"; tail -n 30 "$dir/${names[$i]}.log"; } | tell
            FUZZ_FAILED+=("${names[$i]}")
        fi
    done
    FUZZ_PIDS=()
}

run_fuzz() {
    # Programs started in the background ignore an interrupt: ./run ends them.
    trap 'kill "${FUZZ_PIDS[@]}" 2>/dev/null || true' EXIT
    trap 'exit 130' INT TERM
    fuzz_targets "${1:-30}"
    log "fuzz targets: ${#FUZZ_PASSED[@]} without a finding, ${#FUZZ_FAILED[@]} with one ${FUZZ_FAILED[*]}"
    [ "${#FUZZ_FAILED[@]}" -eq 0 ]
}
