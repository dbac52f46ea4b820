# shellcheck shell=bash
# ./run qvver FILE...: the version tool, built natively (qvver/native) with
# the host's g++ into build/native/qvver when needed, run on the files
# given. It needs neither the cross toolchain nor Wine: a build machine
# checks Windows binaries with it as they are.

# quietly STEP...: runs a build step, showing its output only when it fails,
# so that standard output is the tool's own.
quietly() {
    local out
    if ! out=$("$@" 2>&1); then
        printf '%s\n' "$out" >&2
        return 1
    fi
}

native_qvver() {
    ensure_packages cmake ninja-build g++
    if [ ! -f "$BUILD/native/CMakeCache.txt" ]; then
        quietly cmake -S "$ROOT/qvver/native" -B "$BUILD/native" -G Ninja -DCMAKE_CXX_COMPILER=g++ \
            -DCMAKE_BUILD_TYPE=Release
    fi
    quietly cmake --build "$BUILD/native"
}

run_qvver() {
    native_qvver
    exec "$BUILD/native/qvver" "$@"
}
