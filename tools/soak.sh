# shellcheck shell=bash
# ./run soak: every export called many times in a row (tests/soak/), with
# one line per export: its calls, the time they took, the process's memory
# and handles at call 100 and after the last, what the library took and
# gave back, and the verdict. The exports that show nothing run in one
# process, those that open boxes and dialogs in a process of their own, and
# the system palette once more on the 8-bit display, where each call makes a
# palette that the library keeps until it is unloaded. The drawing classes'
# paints and print preview's rounds (through the prefix's printer) have a
# process each. Not part of
# ./run test: it runs for minutes.

# soak_part TITLE FILTER: one process of the soak program, for the rows
# that FILTER names (a --gtest_filter); false when a row failed.
soak_part() {
    local title=$1 filter=$2 start=$SECONDS rc=0
    log "soak: $title"
    wine "$BUILD/bin/soak_tests.exe" --gtest_brief=1 --gtest_filter="$filter" </dev/null || rc=$?
    log "soak: $title: $((SECONDS - start)) s, exit code $rc"
    return "$rc"
}

run_soak() {
    build
    wine_up
    local failed=0 start=$SECONDS
    soak_part "exports that show nothing, 24-bit display" 'Quiet/*' || failed=1
    soak_part "boxes and dialogs" 'Windows/*' || failed=1
    soak_part "the drawing classes: a window painted again and again" 'Paint.*' || failed=1
    soak_part "print preview: opened, stepped, zoomed and closed again and again" 'Preview.*' || failed=1
    DISPLAY="$DISPLAY8" soak_part "the system palette on the 8-bit display" 'PaletteDisplay/*' || failed=1
    log "soak: $((SECONDS - start)) s in all"
    if [ "$failed" -ne 0 ]; then
        echo "soak: failed"
        return 1
    fi
    echo "soak: every export passed"
}
