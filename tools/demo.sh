# shellcheck shell=bash
# ./run demo: the demo host under Wine, on both displays.

run_demo() {
    build
    wine_up
    # Nobody sits at these displays: the demo answers its own windows and
    # pictures each one; the pictures become PNG files in build/screenshots.
    local shots="$BUILD/screenshots"
    rm -rf "$shots"
    mkdir -p "$shots"
    # The demo keeps the machine's own time zone, which Windows processes
    # learn from Wine, not from a TZ variable.
    env -u TZ wine "$BUILD/bin/qvdemo.exe" --auto "$(winepath -w "$shots" 2>/dev/null)" </dev/null
    log "the same host on an 8-bit palette display"
    DISPLAY="$DISPLAY8" wine "$BUILD/bin/qvdemo.exe" --palette </dev/null
    local bmp
    for bmp in "$shots"/*.bmp; do
        [ -e "$bmp" ] || continue
        convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
    done
    log "screenshots: $(cd "$shots" && find . -maxdepth 1 -name '*.png' | sort | tr '\n' ' ')"
}
