#!/usr/bin/env bash
# Hosts built without CMake, as a makefile or a shell builds them: the SDK
# copied to a folder of its own (its pkg-config files must follow it), each
# host compiled and linked with one compiler line and the flags that
# pkg-config gives, the SDK's DLLs copied beside it, and run under the
# emulator. The framework host (quorvanev6.pc) and the C host
# (quorvanev6-c.pc), compiled as C and as C++, must each end with exit code
# 0, the C host importing nothing of the framework; the framework's entry
# without its -u must not link.
#   build_hosts.sh SDK WORK VERSION CXX CC OBJDUMP EMULATOR...
set -euo pipefail

sdk=$1 work=$2 version=$3 cxx=$4 cc=$5 objdump=$6
shift 6
emulator=("$@")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

command -v pkg-config >/dev/null || fail "pkg-config is not installed"
rm -rf "$work"
mkdir -p "$work"
cp -a "$sdk" "$work/sdk"
copy=$(cd "$work/sdk" && pwd -P)

# Only the copy's files, none of this machine's own.
unset PKG_CONFIG_PATH PKG_CONFIG_SYSROOT_DIR
export PKG_CONFIG_LIBDIR="$copy/lib/pkgconfig"

for package in quorvanev6 quorvanev6-c; do
    found=$(pkg-config --modversion "$package") || fail "pkg-config does not find $package in the SDK"
    [ "$found" = "$version" ] || fail "$package.pc gives the version $found; the build is $version"
    # Every folder it names is one of the copy's, wherever the SDK was laid
    # out first.
    for flag in $(pkg-config --cflags --libs "$package"); do
        case $flag in
        -I* | -L*)
            folder=$(realpath -e "${flag:2}") || fail "$package.pc names $flag, which does not exist"
            case $folder/ in
            "$copy"/*) ;;
            *) fail "$package.pc names $folder, outside the SDK's folder $copy" ;;
            esac
            ;;
        esac
    done
    echo "$package $found: $(pkg-config --cflags --libs "$package")"
done

cd "$work"
# The compiler lines a host's makefile holds; the framework host is a
# Windows program with no console, as a framework application is.
# shellcheck disable=SC2046  # (the flags are words, as make passes them)
"$cxx" -Wall -Wextra -Werror -mwindows "$here/framework_host.cpp" $(pkg-config --cflags --libs quorvanev6) \
    -o framework_host.exe || fail "the framework host does not build with the flags of quorvanev6.pc"
# shellcheck disable=SC2046
"$cc" -std=c11 -Wall -Wextra -pedantic -Werror "$here/c_host.c" $(pkg-config --cflags --libs quorvanev6-c) \
    -o c_host.exe || fail "the C host does not build with the flags of quorvanev6-c.pc"
# The same host compiled as C++: the package keeps the framework out.
# shellcheck disable=SC2046
"$cxx" -Wall -Wextra -Werror -x c++ "$here/c_host.c" -x none $(pkg-config --cflags --libs quorvanev6-c) \
    -o cxx_c_host.exe || fail "the C host compiled as C++ does not build with the flags of quorvanev6-c.pc"
cp "$copy"/bin/*.dll .

for host in c_host cxx_c_host; do
    imports=$("$objdump" -p "$host.exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
    grep -qix 'quorvanev6.dll' <<<"$imports" || fail "$host.exe does not import quorvanev6.dll"
    if grep -qix 'qvframework.dll' <<<"$imports"; then
        fail "$host.exe, built with quorvanev6-c.pc, imports qvframework.dll"
    fi
done

for host in framework_host c_host cxx_c_host; do
    rc=0
    out=$("${emulator[@]}" "./$host.exe" "$version" 2>&1) || rc=$?
    echo "$host.exe:"
    echo "$out"
    [ "$rc" -eq 0 ] || fail "$host.exe ended with exit code $rc"
    grep -qx 'exit code 0' <<<"${out//$'\r'/}" || fail "$host.exe did not report its checks"
done

# WinMain is asked for by the C run-time only after the SDK's libraries
# were searched: without the -u of the entry, the framework host cannot
# link. (Were it to, the link line would carry a flag no host needs.)
rc=0
# shellcheck disable=SC2046
out=$("$cxx" -mwindows "$here/framework_host.cpp" \
    $(pkg-config --cflags --libs quorvanev6 | sed 's/-Wl,-u,_WinMain@16//') -o no_entry.exe 2>&1) || rc=$?
[ "$rc" -ne 0 ] || fail "the framework host links without -Wl,-u,_WinMain@16"
grep -q "undefined reference to \`WinMain@16'" <<<"$out" || fail "the link without -u failed otherwise:
$out"
echo "without -Wl,-u,_WinMain@16 the link fails: $(grep -m 1 'undefined reference' <<<"$out")"

cd /
rm -rf "$work"
