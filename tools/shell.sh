# shellcheck shell=bash
# ./run shell CMD...: one command inside the test environment, for example
# ./run shell wine build/bin/version_tests.exe

run_shell() {
    build >/dev/null
    wine_up
    "$@"
}
