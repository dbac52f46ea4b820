# shellcheck shell=bash
# ./run sdk: the SDK laid out in build/sdk (as every build does) and packed
# as build/<name>.zip, one top folder of that name. The name is the
# build's (QV_SDK_NAME, which holds the version of res/qvversion.h).

run_sdk() {
    build
    local name
    name=$(sed -n 's/^QV_SDK_NAME:INTERNAL=//p' "$BUILD/CMakeCache.txt")
    [ -n "$name" ] || { log "no SDK name in $BUILD/CMakeCache.txt"; exit 1; }
    cmake -DSDK="$SDK" -DNAME="$name" -DZIP="$BUILD/$name.zip" -P "$ROOT/cmake/pack_sdk.cmake"
    log "SDK: $BUILD/$name.zip"
}
