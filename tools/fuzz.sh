# shellcheck shell=bash
# ./run fuzz [SECONDS]: the library's logic without Windows calls, built
# natively with libFuzzer and the sanitizers, each target fuzzed in turn.
# ./run test runs each target briefly too, as one test each.

FUZZ_FAILED=()

# fuzz_targets SECONDS: builds and runs every target; the names of those
# that found a crash go to FUZZ_FAILED, the others to FUZZ_PASSED.
FUZZ_PASSED=()
fuzz_targets() {
    local seconds=$1 dir="$BUILD/fuzz" target name
    FUZZ_FAILED=()
    FUZZ_PASSED=()
    ensure_packages clang libclang-rt-14-dev cmake ninja-build
    cmake -S "$ROOT/fuzz" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$dir" >/dev/null
    for target in "$dir"/fuzz_*; do
        [ -x "$target" ] || continue
        name=$(basename "$target")
        log "fuzzing $name for $seconds s"
        mkdir -p "$dir/corpus/$name" "$dir/crashes/$name"
        # A crash leaves its input in crashes/; it becomes a row of the
        # ordinary tests once mended.
        if "$target" -max_total_time="$seconds" -max_len=512 -artifact_prefix="$dir/crashes/$name/" \
            "$dir/corpus/$name" >"$dir/$name.log" 2>&1; then
            FUZZ_PASSED+=("$name")
        else
            tail -n 30 "$dir/$name.log" >&2
            FUZZ_FAILED+=("$name")
        fi
    done
}

run_fuzz() {
    fuzz_targets "${1:-30}"
    log "fuzz targets: ${#FUZZ_PASSED[@]} without a finding, ${#FUZZ_FAILED[@]} with one ${FUZZ_FAILED[*]}"
    [ "${#FUZZ_FAILED[@]}" -eq 0 ]
}
