# shellcheck shell=bash
# ./run sdk: the SDK laid out in build/sdk (as every build does) and packed
# as build/quorvanev6-sdk-<version>.zip, one top folder of that name. The
# version is the build's, which it takes from res/qvversion.h.

run_sdk() {
    build
    local version name
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
    name="quorvanev6-sdk-$version"
    cmake -DSDK="$SDK" -DNAME="$name" -DZIP="$BUILD/$name.zip" -P "$ROOT/cmake/pack_sdk.cmake"
    log "SDK: $BUILD/$name.zip"
}
