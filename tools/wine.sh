# shellcheck shell=bash disable=SC2034  # DISPLAY8 is for the jobs
# Wine: a private prefix under build/, its displays, a persistent
# wineserver, and the end of every process started for them.

stop_all() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k >/dev/null 2>&1 || true
    fi
    local pid
    for pid in "${XVFB_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${XVFB_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    XVFB_PIDS=()
}

wine_up() {
    export WINEPREFIX="$BUILD/wineprefix"
    export WINEARCH=win32
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml="
    # The test environment's user locale; tests that need another one are
    # labelled and run with it (tools/test.sh).
    # (Only Wine reads them; no glibc locale needs to be installed.)
    export LANG=en_US.UTF-8
    export LC_ALL=en_US.UTF-8 2>/dev/null
    trap stop_all EXIT
    trap 'exit 130' INT TERM
    start_xvfb 90 24
    DISPLAY24=$STARTED_DISPLAY
    start_xvfb 130 8
    DISPLAY8=$STARTED_DISPLAY
    export DISPLAY="$DISPLAY24"
    # A zone with daylight saving for the tests of local time. Wine gives
    # each process the Windows time zone of that process's own Unix zone,
    # so every Wine process runs with TZ (the wineserver's alone is not
    # enough). Wine also copies TZ into the Windows environment, where
    # msvcrt's localtime would parse it its own way ("Europe/Brussels"
    # gives a wrong zone with US daylight rules): the test hosts remove it
    # from their environment as they start, as a Windows process has none,
    # so that the C run-time follows the Windows zone.
    export TZ=Europe/Brussels
    # The system folder of the prefix, as a path of this machine: the tests
    # of the version tool read its modules with both builds of the tool.
    export QV_SYSTEM_FOLDER="$WINEPREFIX/drive_c/windows/system32"
    if [ ! -f "$WINEPREFIX/.qv-ready" ]; then
        log "making the Wine prefix (once)"
        wineboot -i >/dev/null 2>&1 </dev/null
        # Every window opens inside Wine's own virtual desktop: Wine draws
        # the caption bars itself, and showing or hiding a window needs no
        # answer from an X window manager (without one Wine waits for it).
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 </dev/null
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1 </dev/null
        touch "$WINEPREFIX/.qv-ready"
    fi
    # Wine does not find the fonts of its own package (fonts-wine) where
    # Debian puts them; in the prefix's font folder it does. Without its
    # Marlett the caption buttons show letters instead of their glyphs.
    local font
    for font in /usr/share/wine/fonts/*.ttf; do
        [ -e "$font" ] && cp -n "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
    wineserver -k >/dev/null 2>&1 || true
    wineserver -p
    # Start Wine's own services now, detached from any output: a service
    # started by a test would inherit the test's output pipe and keep it
    # open, so that the test runner waits for it to close.
    wineboot >/dev/null 2>&1 </dev/null
}
