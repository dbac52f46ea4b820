# shellcheck shell=bash
# ./run sdk: the SDK laid out in build/sdk (as every build does) and packed
# as build/quorvanev6-sdk-<version>.zip, one top folder of that name. The
# version is the build's, which it takes from res/qvversion.h.

run_sdk() {
    build
    local version stage name
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
    name="quorvanev6-sdk-$version"
    stage="$BUILD/sdk-stage"
    rm -rf "$stage" "$BUILD/$name.zip"
    mkdir -p "$stage"
    cp -a "$SDK" "$stage/$name"
    (cd "$stage" && cmake -E tar cf "$BUILD/$name.zip" --format=zip "$name")
    rm -rf "$stage"
    log "SDK: $BUILD/$name.zip"
}
