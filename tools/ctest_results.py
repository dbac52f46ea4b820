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
  ctest_results.py --only NAME JUNIT
      Succeeds when exactly one test ran, named NAME, and it passed.

Exit status 2 when the JUnit file is missing or unreadable: ctest gave no
results at all.
"""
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


def main(argv):
    only = None
    if argv[:1] == ["--only"]:
        only, argv = argv[1], argv[2:]
    try:
        cases = [(c.get("name"), outcome(c))
                 for c in ET.parse(argv[0]).getroot().iter("testcase")]
    except (OSError, ET.ParseError) as e:
        print(f"[run] no test results: {e}", file=sys.stderr)
        return 2
    if only is not None:
        return 0 if cases == [(only, "passed")] else 1
    failed = [name for name, kind in cases if kind == "failed"]
    print(f"passed\t{sum(kind in ('passed', 'skipped') for _, kind in cases)}")
    print(f"failed\t{len(failed)}")
    codes = exit_codes(argv[1]) if len(argv) > 1 and argv[1] else {}
    for name in failed:
        if codes.get(name) in SIGNALS:
            print(f"crashed\t{name}")
    for name, kind in cases:
        if kind == "skipped":
            print(f"skipped\t{name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
