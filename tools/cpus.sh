# shellcheck shell=bash disable=SC2034  # (the variables are for the other scripts)
# Processors: where the Wine processes of a stream of ./run test run. On a
# virtual machine an idle processor halts, and waking it costs more than
# the message that wakes it. A test that runs alone waits on its prefix's
# wineserver at nearly every step: eight such tests took 10.9 s with the
# test and the wineserver free to run on any of 15 idle processors, 3.5 s
# with both on one (measured on this project's 15-processor KVM machine,
# notes/tests.md). So each stream's wineserver, with the prefix's own
# programs, has one processor (on_cpu), and the stream's tests that run
# alone (label cpu:server, tools/ctest_labels.py) run there too, after the
# others, which run beside each other on the other processors.

# SERVER_CPUS: a processor for each Wine stream's wineserver and its tests
# that run alone; OTHER_CPUS: the others, for the rest of ./run test (the
# tests that run beside others, the builds, the fuzz targets), so that its
# own work keeps off those (cpu_split). TEST_CPU: the stream's own.
SERVER_CPUS=() OTHER_CPUS='' TEST_CPU=''

# cpu_split N: SERVER_CPUS, the last N processors this job may use, and
# OTHER_CPUS the others; with too few to spare, OTHER_CPUS is empty (any).
cpu_split() {
    local ranges range cpus=() i
    IFS=, read -r -a ranges < <(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
    for range in "${ranges[@]}"; do
        mapfile -t -O "${#cpus[@]}" cpus < <(seq "${range%-*}" "${range#*-}")
    done
    SERVER_CPUS=() OTHER_CPUS=''
    for ((i = 1; i <= $1; i++)); do
        SERVER_CPUS+=("${cpus[${#cpus[@]} > i ? ${#cpus[@]} - i : 0]}")
    done
    if [ "${#cpus[@]}" -gt $(($1 + 1)) ]; then
        OTHER_CPUS=$(IFS=,; echo "${cpus[*]:0:${#cpus[@]} - $1}")
    fi
}

# pinned CPUS CMD...: CMD on the processors CPUS alone (a taskset list); on
# any, when CPUS is empty.
pinned() {
    local list=$1
    shift
    if [ -n "$list" ]; then taskset -c "$list" "$@"; else "$@"; fi
}

# on_cpu CPUS CMD...: CMD with this shell on the processors CPUS alone (any,
# when empty), so that what CMD starts (a wineserver, Wine's services, the
# fuzz targets) stays there.
on_cpu() {
    local list=$1 all
    shift
    [ -n "$list" ] || { "$@"; return; }
    all=$(taskset -pc "$BASHPID" | sed 's/.*: //')
    taskset -pc "$list" "$BASHPID" >/dev/null
    "$@"
    taskset -pc "$all" "$BASHPID" >/dev/null
}
