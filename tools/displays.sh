# shellcheck shell=bash disable=SC2034  # the variables are for tools/wine.sh
# The X displays the Wine processes draw on: one at 24 bits, one at 8 bits
# with a real palette, and for ./run test another at 24 bits for the 64-bit
# prefix (wine64_up). stop_all (tools/wine.sh) ends them.

XVFB_PIDS=()
DISPLAY24=
DISPLAY8=
STARTED_DISPLAY=

free_display() {  # free_display FIRST_NUMBER: a display number nobody uses
    local n
    for n in $(seq "$1" 199); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            echo "$n"
            return 0
        fi
    done
    return 1
}

start_xvfb() {  # start_xvfb FIRST_NUMBER DEPTH: sets STARTED_DISPLAY
    local n depth=$2
    for _ in 1 2 3 4 5; do
        n=$(free_display "$1")
        Xvfb ":$n" -screen 0 "1024x768x$depth" -nolisten tcp >/dev/null 2>&1 &
        local pid=$!
        for _ in $(seq 50); do
            # The display is ours only when its lock names our server: two
            # jobs started at once may pick the same free number, and the
            # one whose server lost would otherwise draw on the other's,
            # which goes when that job ends.
            if [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$pid" ]; then
                XVFB_PIDS+=("$pid")
                STARTED_DISPLAY=":$n"
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$pid" 2>/dev/null || true
    done
    log "could not start Xvfb at depth $depth"
    return 1
}
