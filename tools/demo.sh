# shellcheck shell=bash
# ./run demo [--auto]: the sample applications, Ledger (samples/ledger),
# then Cardfile (samples/cardfile), then Easel (samples/easel). With a
# person at a display (DISPLAY set, and no --auto) each is an ordinary
# interactive program on that display, each once the one before is closed.
# Otherwise each one's demo (ledger_demo.exe, cardfile_demo.exe,
# easel_demo.exe: the application with its walk of samples/*/demo) drives
# it on the 24-bit test display, saving a picture of its main window and of
# each dialog in build/screenshots (PNG; Cardfile's named cardfile-*,
# Easel's easel-*), and Ledger's demo runs once more on the 8-bit palette
# display to tell what the library reads of its palette.

run_demo() {
    local user_display=${DISPLAY:-} auto=false arg
    for arg in "$@"; do
        [ "$arg" = "--auto" ] && auto=true
    done
    [ -n "$user_display" ] || auto=true
    build
    wine_up
    if ! $auto; then
        log "Ledger on $user_display; close it to end"
        # A desktop of its own on that display: the test displays have theirs.
        DISPLAY="$user_display" wine explorer /desktop=Ledger,1024x768 "$BUILD/bin/ledger.exe" </dev/null
        log "Cardfile on $user_display; close it to end"
        DISPLAY="$user_display" wine explorer /desktop=Cardfile,1024x768 "$BUILD/bin/cardfile.exe" </dev/null
        log "Easel on $user_display; close it to end"
        DISPLAY="$user_display" wine explorer /desktop=Easel,1024x768 "$BUILD/bin/easel.exe" </dev/null
        return
    fi
    local shots="$BUILD/screenshots"
    rm -rf "$shots"
    mkdir -p "$shots"
    # Ledger keeps the machine's own time zone, which Windows processes
    # learn from Wine, not from a TZ variable.
    env -u TZ wine "$BUILD/bin/ledger_demo.exe" --key "Quorvane Samples Demo" \
        --auto "$(winepath -w "$shots" 2>/dev/null)" </dev/null
    log "Ledger on an 8-bit palette display"
    DISPLAY="$DISPLAY8" wine "$BUILD/bin/ledger_demo.exe" --palette </dev/null
    log "Cardfile"
    wine "$BUILD/bin/cardfile_demo.exe" --key "Quorvane Samples Demo" \
        --auto "$(winepath -w "$shots" 2>/dev/null)" </dev/null
    log "Easel"
    wine "$BUILD/bin/easel_demo.exe" --key "Quorvane Samples Demo" \
        --auto "$(winepath -w "$shots" 2>/dev/null)" </dev/null
    local bmp
    for bmp in "$shots"/*.bmp; do
        [ -e "$bmp" ] || continue
        convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
    done
    log "screenshots: $(cd "$shots" && find . -maxdepth 1 -name '*.png' | sort | tr '\n' ' ')"
}
