# shellcheck shell=bash
# Packages: what the project needs of a fresh Debian machine, installed once.

# (g++ builds the native version tool, qvver/native, that the tests run;
# gdb reads the core file of a Wine process that a Unix signal killed;
# pkg-config gives the flags to the hosts built without CMake; llvm's
# dlltool makes the SDK's import libraries for MSVC-style linkers, and
# clang, lld and Wine's Windows headers, in libwine-dev, build the C host in
# MSVC mode that a test runs.)
PACKAGES=(wine wine32:i386 wine64 gdb g++-mingw-w64-i686 binutils-mingw-w64-i686 xvfb xauth
          cmake ninja-build googletest x11-apps imagemagick fonts-wine python3 g++
          pkg-config llvm clang lld libwine-dev)

packages_missing() {  # packages_missing PACKAGE...: true when one is not installed
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || return 0
    done
    return 1
}

# apt_get ARGS...: apt-get that waits, up to ten minutes, while another
# install holds the package manager (seen on a fresh machine that installs
# its own updates as it starts). apt waits for dpkg's lock itself when told
# to; for the lock of its package lists (apt-get update) it does not, so
# that one is tried again until it is free. apt speaks English here, so
# that its message can be recognised.
apt_get() {
    local err deadline=$((SECONDS + 600))
    err=$(mktemp)
    until "${SUDO[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$err"; do
        if [ "$SECONDS" -lt "$deadline" ] && grep -q '^E: Could not get lock' "$err"; then
            sleep 5
            continue
        fi
        cat "$err" >&2
        rm -f "$err"
        return 1
    done
    cat "$err" >&2
    rm -f "$err"
}

SUDO=()

# ensure_packages [PACKAGE...]: install those missing (by default the
# build's own list).
ensure_packages() {
    [ $# -gt 0 ] || set -- "${PACKAGES[@]}"
    packages_missing "$@" || return 0
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { log "missing packages and no sudo: $*"; exit 1; }
        SUDO=(sudo)
    fi
    log "installing packages (once)"
    # dpkg takes no lock to add an architecture.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${SUDO[@]}" dpkg --add-architecture i386
    fi
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "$@" >/dev/null
}
