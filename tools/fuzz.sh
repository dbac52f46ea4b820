# shellcheck shell=bash
# ./run fuzz [SECONDS]: the library's logic without Windows calls, built
# natively with libFuzzer and the sanitizers, each target fuzzed in turn.

run_fuzz() {
    local seconds=${1:-30} dir="$BUILD/fuzz" target
    ensure_packages clang libclang-rt-14-dev cmake ninja-build
    cmake -S "$ROOT/fuzz" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$dir"
    for target in "$dir"/fuzz_*; do
        [ -x "$target" ] || continue
        log "fuzzing $(basename "$target") for $seconds s"
        mkdir -p "$dir/corpus/$(basename "$target")"
        "$target" -max_total_time="$seconds" -max_len=512 "$dir/corpus/$(basename "$target")" 2>&1 | tail -n 2
    done
}
