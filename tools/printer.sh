# shellcheck shell=bash
# The printer of each Wine prefix: one that Wine's PostScript driver serves,
# whose port is a file in the prefix, so that whatever a program prints
# there is written to that file, as PostScript (tests/support/add_printer.cpp,
# built with the tests, adds it). The machine needs no print server: Wine
# makes printers by itself only for those of a CUPS server.
#
# The port is one file per prefix: each job that ends (EndDoc) replaces it.
# The tests that print through it run alone (tests/CMakeLists.txt), and
# read the printer's port from the printer, not from here.
PRINTER_NAME="QV PostScript"
PRINTER_PORT='C:\windows\temp\qv-printer.ps'

# printer_make: the printer of the prefix that WINEPREFIX names, added once
# (with its server running) and made the default printer. A prefix that has
# it keeps it: Wine removes only the printers it made for a print server.
# A printer that could not be added is said, and the job goes on: the
# tests that print fail, naming the printer they did not find.
printer_make() {
    local marker="$WINEPREFIX/.qv-printer" err
    [ "$(cat "$marker" 2>/dev/null)" = "$PRINTER_NAME" ] && return 0
    err=$(wine "$BUILD/bin/add_printer.exe" "$PRINTER_NAME" "$PRINTER_PORT" </dev/null 2>&1 >/dev/null) || {
        log "the printer of $(basename "$WINEPREFIX") could not be added: $err"
        return 0
    }
    echo "$PRINTER_NAME" >"$marker"
}
