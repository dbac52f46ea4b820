# shellcheck shell=bash
# ./run bench: the library measured against the bare work side by side in
# one process (bench/qvbench.cpp), and the shipped DLLs' sizes and imports.

run_bench() {
    build
    wine_up
    wine "$BUILD/bin/qvbench.exe" </dev/null
    local dll
    echo "Shipped DLLs (stripped; debug information in ship/debug):"
    for dll in "$BUILD"/ship/quorvanev6.dll "$BUILD"/ship/qvframework.dll; do
        printf '  %-16s %7d bytes, imports: %s\n' "$(basename "$dll")" "$(stat -c %s "$dll")" \
            "$(i686-w64-mingw32-objdump -p "$dll" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')"
    done
}
