# shellcheck shell=bash
# ./run build: the library, the framework, the tests and Ledger, cross
# built for 32-bit Windows, and the SDK laid out in build/sdk.

build() {
    ensure_packages
    if [ ! -f "$BUILD/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-i686-mingw.cmake" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    fi
    cmake --build "$BUILD" -j "$JOBS"
    cmake --install "$BUILD" --prefix "$SDK" >/dev/null
    log "SDK in $SDK"
}
