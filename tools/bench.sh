# shellcheck shell=bash
# ./run bench: the library measured against the bare work side by side in
# one process (bench/qvbench.cpp), Cardfile with 2,000 and 20,000 cards
# (bench/cardfile_bench.cpp), the shipped DLLs' sizes and imports, and the
# version tool against python3-pefile (bench_qvver).

run_bench() {
    build
    wine_up
    wine "$BUILD/bin/qvbench.exe" </dev/null
    wine "$BUILD/bin/cardfile_bench.exe" </dev/null
    local dll
    echo "Shipped DLLs (stripped; debug information in ship/debug):"
    for dll in "$BUILD"/ship/quorvanev6.dll "$BUILD"/ship/qvframework.dll; do
        printf '  %-16s %7d bytes, imports: %s\n' "$(basename "$dll")" "$(stat -c %s "$dll")" \
            "$(i686-w64-mingw32-objdump -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')"
    done
    if [ -x "$BUILD/bin/qvver.exe" ]; then
        bench_qvver
    fi
}

median_of() {  # median_of "N N N...": the median of the numbers
    tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# The version tool, whole process against whole process: Debian's
# python3-pefile reading the same version blocks (bench/pefile_versions.py)
# against the native qvver and against qvver.exe under Wine, over two sets
# of i386 modules: the prefix's system folder (small stubs) and Wine's own
# modules as Debian ships them (libwine:i386's i386-windows folder: real
# modules of 8 KB to 24 MB). Each round runs the three in turn; the median
# of the rounds is compared.
bench_qvver() {
    ensure_packages python3-pefile
    native_qvver
    bench_qvver_set "the prefix's system32 (stubs)" "$QV_SYSTEM_FOLDER"
    local real
    real=$(dpkg -L libwine:i386 2>/dev/null | grep -m1 '/wine/i386-windows$' || true)
    if [ -n "$real" ] && [ -d "$real" ]; then
        bench_qvver_set "Wine's i386-windows (real)" "$real"
    else
        echo "qvver over Wine's own modules: no i386-windows folder of libwine:i386 found"
    fi
}

# bench_qvver_set LABEL FOLDER: the three over the folder's i386 modules
# (a PE header whose machine is 0x14C), named relative to it.
bench_qvver_set() {
    local label=$1 folder=$2 rounds=5 round names=() tool start end
    mapfile -t names < <(cd "$folder" && /usr/bin/python3 -c '
import os, struct
for root, _, files in os.walk("."):
    for name in files:
        path = os.path.join(root, name)[2:]
        with open(path, "rb") as f:
            head = f.read(4096)
        if head[:2] == b"MZ" and len(head) >= 64:
            nt = struct.unpack_from("<I", head, 60)[0]
            if head[nt:nt + 4] == b"PE\0\0" and struct.unpack_from("<H", head, nt + 4)[0] == 0x14C:
                print(path)
' | sort)
    declare -A times=()
    for round in $(seq "$rounds"); do
        for tool in pefile native windows; do
            local command=()
            case $tool in
            pefile) command=(/usr/bin/python3 "$ROOT/bench/pefile_versions.py") ;;
            native) command=("$BUILD/native/qvver") ;;
            windows) command=(wine "$BUILD/bin/qvver.exe") ;;
            esac
            start=$(date +%s%N)
            (cd "$folder" && "${command[@]}" "${names[@]}" >/dev/null 2>&1 </dev/null) || true
            end=$(date +%s%N)
            times[$tool]+="$(((end - start) / 1000000)) "
        done
        log "qvver over $label: round $round of $rounds"
    done
    local pefile native windows
    pefile=$(median_of "${times[pefile]}")
    native=$(median_of "${times[native]}")
    windows=$(median_of "${times[windows]}")
    echo "qvver over the ${#names[@]} i386 modules of $label, whole processes, median of $rounds rounds:"
    printf '  %-28s %6d ms\n' "python3-pefile" "$pefile"
    printf '  %-28s %6d ms   ratio %.3f (aim <= 0.05)\n' "qvver (native)" "$native" \
        "$(awk -v a="$native" -v b="$pefile" 'BEGIN { print a / b }')"
    printf '  %-28s %6d ms   ratio %.3f (aim <= 0.5)\n' "qvver.exe (under Wine)" "$windows" \
        "$(awk -v a="$windows" -v b="$pefile" 'BEGIN { print a / b }')"
}
