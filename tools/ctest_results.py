#!/usr/bin/env python3
"""The results of one ctest run, as tools/ctest.sh counts them.

  ctest_results.py JUNIT [TEST_XML]
      JUNIT is ctest's --output-junit file. Prints one line each,
      tab-separated: "passed N", "failed N", then "crashed NAME" for every
      failed test whose process a Unix signal killed and "skipped NAME" for
      every test that skipped itself. A test that did not run for any other
      reason (no executable, a fixture that failed) is failed, as CTest
      counts it; a skipped one counts with the passed, as CTest counts it.
      CTest's JUnit file does not say how a process ended (a test killed by
      a signal is "fail" with an empty message there); the dashboard record
      of ctest -T Test, TEST_XML, does: its "Exit Code" measurement.
  ctest_results.py --crashes DIR --phase PHASE JUNIT [TEST_XML]
      The same, and for every failed test that crashed (a Unix signal) or
      met a fault (Wine's debugger wrote a backtrace into its output) the
      test's output in DIR/NAME.txt (NAME.2.txt for a second one, ...),
      headed by PHASE and how it ended, and one more line each, "crash
      NAME PATH".
  ctest_results.py --only NAME JUNIT
      Succeeds when exactly one test ran, named NAME, and it passed.
  ctest_results.py --failures JUNIT [TEST_XML]
      Each failed test's name, how it ended (TEST_XML's "Exit Code"), and
      its output.
  ctest_results.py --core-frames GDB_OUTPUT
      gdb's backtraces of a core file, each frame that gdb could not name
      followed by the file mapped at its address and the offset in it (the
      Windows modules, which gdb does not know), from gdb's list of the
      core's mapped files.

Exit status 2 when the JUnit file is missing or unreadable: ctest gave no
results at all.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

# How CTest names the end of a process killed by SIGSEGV or SIGBUS.
SIGNALS = {"SEGFAULT", "Bus error"}


def outcome(case):
    status = case.get("status")
    if status == "run":
        return "passed"
    if status == "disabled":
        return None
    skipped = case.find("skipped")
    if status == "notrun" and skipped is not None \
            and skipped.get("message", "").startswith("SKIP_"):
        return "skipped"
    return "failed"


def exit_codes(test_xml):
    codes = {}
    try:
        root = ET.parse(test_xml).getroot()
    except (OSError, ET.ParseError):
        return codes
    for test in root.iter("Test"):
        for m in test.iter("NamedMeasurement"):
            if m.get("name") == "Exit Code" and test.findtext("Name"):
                codes[test.findtext("Name")] = m.findtext("Value", "")
    return codes


# Wine's debugger names a fault in the output it shares with the program.
FAULT_MARK = "starting debugger..."


# Runs side by side may keep a crash of the same test at once: each file is
# made only where there was none ("x").
def save_crash(directory, phase, name, ending, output):
    os.makedirs(directory, exist_ok=True)
    base = os.path.join(directory, name.replace("/", "_"))
    path, n = base + ".txt", 1
    while True:
        try:
            with open(path, "x", encoding="utf-8", errors="replace") as f:
                f.write(f"test: {name}\nphase: {phase}\nended: {ending}\n\n{output}")
            return path
        except FileExistsError:
            n += 1
            path = f"{base}.{n}.txt"


def core_frames(gdb_output):
    mappings = []
    for line in gdb_output.splitlines():
        m = re.match(r"\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m:
            mappings.append((int(m[1], 16), int(m[2], 16), int(m[3], 16), m[4]))
    for line in gdb_output.splitlines():
        print(line)
        m = re.match(r"#\d+\s+0x([0-9a-f]+) in \?\? \(\)", line)
        if not m:
            continue
        pc = int(m[1], 16)
        for start, end, offset, path in mappings:
            if start <= pc < end:
                print(f"        (in {path}, file offset 0x{pc - start + offset:x})")
                break
    return 0


def main(argv):
    options = {}
    while argv[:1] and argv[0].startswith("--"):
        options[argv[0]], argv = argv[1], argv[2:]
    if "--core-frames" in options:
        with open(options["--core-frames"], encoding="utf-8", errors="replace") as f:
            return core_frames(f.read())
    only, crashes = options.get("--only"), options.get("--crashes")
    if "--failures" in options:
        argv = [options["--failures"]] + argv
    try:
        cases = [(c.get("name"), outcome(c), c.findtext("system-out") or "")
                 for c in ET.parse(argv[0]).getroot().iter("testcase")]
    except (OSError, ET.ParseError) as e:
        print(f"[run] no test results: {e}", file=sys.stderr)
        return 2
    if only is not None:
        return 0 if [(name, kind) for name, kind, _ in cases] == [(only, "passed")] else 1
    failed = [(name, output) for name, kind, output in cases if kind == "failed"]
    codes = exit_codes(argv[1]) if len(argv) > 1 and argv[1] else {}
    if "--failures" in options:
        for name, output in failed:
            print(f"--- {name}: {codes.get(name) or 'failed'} ---\n{output.rstrip()}")
        return 0
    print(f"passed\t{sum(kind in ('passed', 'skipped') for _, kind, _ in cases)}")
    print(f"failed\t{len(failed)}")
    for name, _ in failed:
        if codes.get(name) in SIGNALS:
            print(f"crashed\t{name}")
    for name, kind, _ in cases:
        if kind == "skipped":
            print(f"skipped\t{name}")
    if crashes is not None:
        for name, output in failed:
            if codes.get(name) in SIGNALS or FAULT_MARK in output:
                ending = codes.get(name) or "a fault"
                path = save_crash(crashes, options.get("--phase", ""), name, ending, output)
                print(f"crash\t{name}\t{path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
