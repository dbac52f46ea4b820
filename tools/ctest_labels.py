#!/usr/bin/env python3
"""Where each test of ./run test runs, as labels for a stream's CTest runs.

  ctest_labels.py ANY_CPU_REGEX < CTEST_JSON

CTEST_JSON is `ctest --show-only=json-v1` of the build. Prints one
set_tests_properties line a test, for a CTestTestfile that names the
build's tests (tools/streams.sh): each test keeps its labels and gets one
more, cpu:server for a test that runs alone (RUN_SERIAL), cpu:any for every
other and for those whose name ANY_CPU_REGEX matches (builds, which want
every processor). tools/ctest.sh runs the cpu:server ones on the processor
of their prefix's wineserver.
"""
import json
import re
import sys


def main(argv):
    any_cpu = re.compile(argv[0])
    for test in json.load(sys.stdin)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        alone = properties.get("RUN_SERIAL") and not any_cpu.search(test["name"])
        labels = ["cpu:server" if alone else "cpu:any"] + properties.get("LABELS", [])
        print(f"set_tests_properties([==[{test['name']}]==] PROPERTIES LABELS [==[{';'.join(labels)}]==])")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
