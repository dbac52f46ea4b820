# shellcheck shell=bash disable=SC2034,SC2030,SC2031
# (DISPLAY8 and WINE64_ENV are for the jobs; prefix_up sets WINEPREFIX in a subshell of its own.)
# Wine: private prefixes under build/, their displays, a persistent
# wineserver for each, and the end of every process started for them.

# The prefixes whose wineserver runs: each prefix has a server of its own.
PREFIXES=()

stop_all() {
    local prefix pid
    streams_stop
    for prefix in "${PREFIXES[@]}"; do
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    done
    PREFIXES=()
    for pid in "${XVFB_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${XVFB_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    XVFB_PIDS=()
}

# prefix_up PREFIX ARCH: the prefix made once (win32; or win64, where the
# same 32-bit binaries run under WoW64 as on most machines of today), set
# up as the tests need it, and its persistent wineserver started; stop_all
# ends it.
prefix_up() {
    PREFIXES+=("$1")
    prefix_make "$@"
}

# prefix_make PREFIX ARCH: the same, for a prefix that stop_all already
# knows, with the DISPLAY of the caller.
prefix_make() {
    local prefix=$1 arch=$2
    (
        export WINEPREFIX=$prefix WINEARCH=$arch
        # The marker holds the version of these settings: a prefix made
        # before the latest of them gets them too.
        if [ "$(cat "$WINEPREFIX/.qv-ready" 2>/dev/null)" != 2 ]; then
            log "making the Wine prefix $(basename "$prefix") ($arch, once)"
            {
                wineboot -i
                local reg=(wine reg add)
                # Every window opens inside Wine's own virtual desktop: Wine draws
                # the caption bars itself, and showing or hiding a window needs no
                # answer from an X window manager (without one Wine waits for it).
                "${reg[@]}" 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
                "${reg[@]}" 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f
                # A fault that no handler takes starts Wine's debugger in its
                # automatic mode (the AeDebug key; a 32-bit program reads the
                # 32-bit view of it), which writes the backtrace to the
                # program's own output, where the test's log keeps it, and ends
                # the program. Without a window: its crash dialog would wait.
                local aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
                "${reg[@]}" "$aedebug" /v Debugger /d 'winedbg --auto %ld %ld' /f /reg:32
                "${reg[@]}" "$aedebug" /v Auto /d 1 /f /reg:32
                "${reg[@]}" 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
            } >/dev/null 2>&1 </dev/null
            echo 2 >"$WINEPREFIX/.qv-ready"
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
        printer_make  # the prefix's printer (tools/printer.sh)
    )
}

# prefix_again VAR=VALUE...: the prefix that the variables give (the job's,
# by default) started again on TEST_CPU, with its virtual desktop on their
# DISPLAY. Wine closes a virtual desktop a second after the last program on
# it ends, and the next program to start makes it again, starting
# explorer.exe, which keeps that program's output open until the desktop
# closes in turn: each test that ran alone then took a second longer, and
# CTest waited for the desktop to close. wineboot makes the desktop as the
# wineserver starts, with nobody's output; tests that follow one another
# keep it. (A desktop also belongs to the display it was made on.)
prefix_again() {
    (
        # shellcheck disable=SC2163  # (each argument is NAME=VALUE)
        [ $# -eq 0 ] || export "$@"
        on_cpu "$TEST_CPU" prefix_make "$WINEPREFIX" "$WINEARCH"
    )
}

wine_up() {
    # The 32-bit prefix is the environment of every job; wine64_up makes
    # the 64-bit one, for a phase of ./run test.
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
    prefix_up "$WINEPREFIX" "$WINEARCH"
}

# wine64_up: the 64-bit prefix beside the 32-bit one, known to stop_all,
# a 24-bit display of its own, and WINE64_ENV, the variables that give both
# to a command; wine64_make makes the prefix, on that display. Its phase
# runs beside the 32-bit prefix's (tools/test.sh): each prefix has its own
# wineserver and its own virtual desktop, and on a display of its own the
# tests that run alone keep the one active window of it. Its system folder
# for the version tool's tests is syswow64: there a 64-bit Windows keeps the
# 32-bit modules, which a 32-bit program sees as its own system32.
WINE64_ENV=()
DISPLAY64=
wine64_up() {
    local prefix="$BUILD/wineprefix64"
    PREFIXES+=("$prefix")
    start_xvfb 90 24
    DISPLAY64=$STARTED_DISPLAY
    WINE64_ENV=(WINEPREFIX="$prefix" WINEARCH=win64 DISPLAY="$DISPLAY64"
                QV_SYSTEM_FOLDER="$prefix/drive_c/windows/syswow64")
}
wine64_make() { DISPLAY=$DISPLAY64 prefix_make "$BUILD/wineprefix64" win64; }
