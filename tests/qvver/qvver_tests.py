#!/usr/bin/env python3
"""The tests of qvver: its Windows build under the emulator and its native
build, run side by side.

  qvver_tests.py OPTIONS cases
      The table of cases: each row runs both tools on the same arguments,
      checks that their exit codes, standard output and standard error are
      the same byte for byte, and checks the row's expectations: the exit
      code, the lines on standard error, fields of the output, and for
      --json the document parsed back by json.loads.
  qvver_tests.py OPTIONS system-folder --version-sizes EXE
      Both tools over every file of the system folder ($QV_SYSTEM_FOLDER,
      as a path of this machine), plain, with --json and with
      --require: the same bytes. And the system's reader finds a version
      resource (tests/qvver/version_sizes.c) exactly in the files that
      qvver reads one from or finds a damaged one in.
  qvver_tests.py OPTIONS folders
      Both tools over two crafted releases made at test time (nested
      folders, spaces and characters outside ASCII in names, text files, a
      damaged module, a module gone back, added and removed ones): folder
      listings in their three forms, --require over a folder, --diff in
      its three forms, byte for byte the same; and the progress on a
      terminal.
  qvver_tests.py OPTIONS ansi-table --ansi-table EXE
      The code page table in the tree (version/ansi1252_table.inc) is what
      the system's own conversion gives (tests/qvver/ansi_table.c).

OPTIONS: --windows qvver.exe --native qvver --emulator wine --bin BUILD/bin
--source SOURCE_DIR. The emulator's environment, and QV_SYSTEM_FOLDER,
come from ./run test. Prints one line per row; exits 1 when any fails.
"""
import argparse
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

FIELD_COLUMN = 18


def run(command, cwd=None, env=None):
    """Exit code, standard output and standard error; a run that does not
    end within 100 s is ended, with the exit code None."""
    try:
        done = subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=100)
    except subprocess.TimeoutExpired as e:
        return None, e.stdout or b"", (e.stderr or b"") + b"[did not end within 100 s]"
    return done.returncode, done.stdout, done.stderr


class Tools:
    def __init__(self, options):
        self.windows = [options.emulator, options.windows]
        self.native = [options.native]
        self.version_sizes = [options.emulator, options.version_sizes] if options.version_sizes else None

    def system_sizes(self, paths):
        """The size that the system's reader asks for each file's version
        block, 0 when it finds none."""
        code, stdout, _ = run(self.version_sizes + list(paths))
        sizes = stdout.decode("latin-1").split()
        if code != 0 or len(sizes) != len(paths):
            return None
        return [int(size) for size in sizes]

    def both(self, args, cwd=None, env=None):
        """Runs both tools; returns the native result and a list of the
        ways in which the Windows one differs."""
        native = run(self.native + args, cwd, env)
        windows = run(self.windows + args, cwd, env)
        differences = []
        for name, n, w in zip(("exit code", "standard output", "standard error"), native, windows):
            if n != w:
                differences.append("%s differs: native %r, Windows %r" % (name, shorten(n), shorten(w)))
        return native, differences


def shorten(value):
    if isinstance(value, bytes) and len(value) > 300:
        return value[:300] + b"..."
    return value


def parse_text(stdout):
    """The text output as {path: {label: value}}, in order."""
    files = {}
    current = None
    for line in stdout.decode("latin-1").split("\n"):
        if not line:
            continue
        if not line.startswith("  "):
            current = files.setdefault(line, {})
        elif line.startswith("  no string block "):
            current["no string block"] = line[2:]
        else:
            current[line[2:FIELD_COLUMN].strip()] = line[FIELD_COLUMN:]
    return files


def header_defines(source):
    """The library's version, as res/qvversion.h writes it once."""
    defines = {}
    with open(os.path.join(source, "res", "qvversion.h")) as f:
        for line in f:
            m = re.match(r'#define (QV_\w+)\s+(\d+|"[^"]*")\s*$', line)
            if m:
                value = m.group(2)
                defines[m.group(1)] = value[1:-1] if value.startswith('"') else int(value)
    return defines


def pe_section(path, name):
    """(file offset, size) of a PE file's section of that name."""
    with open(path, "rb") as f:
        data = f.read()
    nt = struct.unpack_from("<I", data, 0x3C)[0]
    count, optional_size = struct.unpack_from("<H", data, nt + 6)[0], struct.unpack_from("<H", data, nt + 20)[0]
    table = nt + 24 + optional_size
    for i in range(count):
        header = table + 40 * i
        if data[header:header + 8].rstrip(b"\0") == name:
            size, offset = struct.unpack_from("<II", data, header + 16)
            return offset, size
    raise LookupError("%s has no section %s" % (path, name))


class Module:
    """A module's bytes and the places of its PE headers, for changing one
    field at a time."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = bytearray(f.read())
        self.nt = self.dword(0x3C)
        self.optional = self.nt + 24
        self.directories = self.optional + 96
        self.table = self.optional + self.word(self.nt + 20)

    def word(self, at):
        return struct.unpack_from("<H", self.data, at)[0]

    def dword(self, at):
        return struct.unpack_from("<I", self.data, at)[0]

    def set_word(self, at, value):
        struct.pack_into("<H", self.data, at, value)

    def set_dword(self, at, value):
        struct.pack_into("<I", self.data, at, value)

    def section(self, name):
        """The offset of a section's header."""
        for i in range(self.word(self.nt + 6)):
            header = self.table + 40 * i
            if self.data[header:header + 8].rstrip(b"\0") == name:
                return header
        raise LookupError("no section %s" % name)

    def resources(self):
        """The file offset of the resource directory's root, and of the
        version resource's entries: the type 16 entry of the root, and the
        name entry of its directory (the first of each)."""
        header = self.section(b".rsrc")
        root = self.dword(header + 20) + self.dword(self.directories + 2 * 8) - self.dword(header + 12)
        type_entry = root + 16
        assert self.word(root + 14) == 1 and self.dword(type_entry) == 16
        names = root + (self.dword(type_entry + 4) & 0x7FFFFFFF)
        return root, type_entry, names + 16

    def add_directory(self, entries):
        """Writes a resource directory of id entries [(name, target)] into
        the resource section's room behind its data, the section and its
        directory grown to hold it; returns its offset from the root, to be
        used as a target (with the high bit) in another entry."""
        header = self.section(b".rsrc")
        root = self.resources()[0]
        used = self.dword(header + 8)
        at = (used + 15) // 16 * 16
        directory = struct.pack("<IIHHHH", 0, 0, 0, 0, 0, len(entries))
        directory += b"".join(struct.pack("<II", name, target) for name, target in entries)
        assert at + len(directory) <= self.dword(header + 16)
        start = self.dword(header + 20) + at
        self.data[start:start + len(directory)] = directory
        self.set_dword(header + 8, at + len(directory))
        self.set_dword(self.directories + 2 * 8 + 4, at + len(directory))
        return start - root

    def write(self, path):
        with open(path, "wb") as f:
            f.write(self.data)


def crafted_pe(base, scratch, name, change):
    """A copy of the module base with one change made by change(Module)."""
    module = Module(base)
    change(module)
    path = os.path.join(scratch, name)
    module.write(path)
    return path


def crafted_ne(base, scratch, name, table_offset=None, names_offset=None):
    """A copy of the NE module base with its resource table's offset, or
    its resident-name table's, changed."""
    with open(base, "rb") as f:
        data = bytearray(f.read())
    ne = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[ne:ne + 2] == b"NE"
    if table_offset is not None:
        struct.pack_into("<H", data, ne + 0x24, table_offset(struct.unpack_from("<H", data, ne + 0x24)[0]))
    if names_offset is not None:
        struct.pack_into("<H", data, ne + 0x26, names_offset(struct.unpack_from("<H", data, ne + 0x24)[0]))
    path = os.path.join(scratch, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


class Row:
    """One case: arguments, the exit code, the lines of standard error
    (each a regular expression or text), and checks of the output."""

    def __init__(self, label, args, exit_code, stderr=(), fields=None, absent=(), json_check=None, stdout=None,
                 system=None):
        self.label, self.args, self.exit_code = label, args, exit_code
        self.stderr, self.fields, self.absent = list(stderr), fields or {}, absent
        self.json_check, self.stdout = json_check, stdout
        # {path: True or False}: whether the system's own reader finds a
        # version resource in that file.
        self.system = system or {}

    def check(self, tools):
        (code, stdout, stderr), problems = tools.both(self.args)
        if code != self.exit_code:
            problems.append("exit code %s, expected %d" % (code, self.exit_code))
        if self.system:
            paths = list(self.system)
            sizes = tools.system_sizes(paths)
            if sizes is None:
                problems.append("version_sizes failed on %s" % paths)
            else:
                for path, size in zip(paths, sizes):
                    if (size != 0) != self.system[path]:
                        problems.append("%s: the system's reader asks %d bytes" % (os.path.basename(path), size))
        lines = stderr.decode("latin-1").splitlines()
        if len(lines) != len(self.stderr) or not all(
                re.fullmatch(want, have) if isinstance(want, re.Pattern) else want == have
                for want, have in zip(self.stderr, lines)):
            problems.append("standard error %r, expected %r" % (lines, self.stderr))
        if self.stdout is not None and not self.stdout(stdout):
            problems.append("standard output %r" % shorten(stdout))
        if self.fields or self.absent:
            files = parse_text(stdout)
            for path, fields in self.fields.items():
                got = files.get(path)
                if got is None:
                    problems.append("%s not reported" % path)
                    continue
                for label, want in fields.items():
                    have = got.get(label)
                    ok = re.fullmatch(want, have or "") is not None if isinstance(want, re.Pattern) else have == want
                    if not ok:
                        problems.append("%s: %s is %r, expected %r" % (os.path.basename(path), label, have, want))
            for path, label in self.absent:
                if label in files.get(path, {}):
                    problems.append("%s: %s is shown" % (os.path.basename(path), label))
        if self.json_check is not None:
            try:
                problems.extend(self.json_check(json.loads(stdout.decode("utf-8"))))
            except ValueError as e:
                problems.append("--json output does not parse: %s" % e)
        return problems


def cases(options, tools):
    system = os.environ["QV_SYSTEM_FOLDER"]
    bin_dir = options.bin

    def b(name):
        return os.path.join(bin_dir, name)

    def s(name):
        return os.path.join(system, name)

    qv = header_defines(options.source)
    version_text = "%d.%d.%d.%d" % (qv["QV_VERSION_MAJOR"], qv["QV_VERSION_MINOR"], qv["QV_VERSION_YEAR"],
                                    qv["QV_VERSION_BUILD"])
    stamp = (qv["QV_VERSION_YEAR"] % 256) << 8 | qv["QV_VERSION_BUILD"]
    word = stamp << 16 | qv["QV_VERSION_MAJOR"] << 8 | qv["QV_VERSION_MINOR"]
    build_text = "%d.%02d" % (qv["QV_VERSION_YEAR"], qv["QV_VERSION_BUILD"])
    library_fields = {
        "InternalName": qv["QV_INTERNAL_NAME"][:15],
        "ProductName": qv["QV_PRODUCT_NAME"],
        "LegalCopyright": qv["QV_LEGAL_COPYRIGHT"][:63],
        "ProductVersion": version_text[:15],
        "version word": "0x%08X" % word,
        "version": "%d.%d" % (qv["QV_VERSION_MAJOR"], qv["QV_VERSION_MINOR"]),
        "build": build_text,
        "file version": version_text,
        "product version": version_text,
        "translations": "040904E4",
    }
    no_block = "no string block 040904E4: the library reads empty texts and the version word 0 from it, " \
               "older than any requirement"
    four_numbers = re.compile(r"\d+\.\d+\.\d+\.\d+")

    scratch = tempfile.mkdtemp(prefix="qvver-")
    text_file = os.path.join(scratch, "notes.txt")
    with open(text_file, "w") as f:
        f.write("MZ is not enough: this is text.\n")
    text_folder = os.path.join(scratch, "texts")
    os.mkdir(text_folder)
    for name in ("readme.txt", "fake.dll"):
        with open(os.path.join(text_folder, name), "w") as f:
            f.write("not a module\n")
    empty_file = os.path.join(scratch, "empty.dll")
    open(empty_file, "wb").close()
    missing = os.path.join(scratch, "missing.dll")
    # A module cut short inside its resource section.
    with open(b("fx_ledger.dll"), "rb") as f:
        ledger = f.read()
    rsrc_offset, _ = pe_section(b("fx_ledger.dll"), b".rsrc")
    truncated = os.path.join(scratch, "truncated.dll")
    with open(truncated, "wb") as f:
        f.write(ledger[:rsrc_offset + 16])
    # A version block whose own length runs far past its resource: the
    # system's ANSI query would write its copies outside the buffer.
    block = ledger.index("VS_VERSION_INFO".encode("utf-16-le")) - 6
    overlong = os.path.join(scratch, "overlong.dll")
    with open(overlong, "wb") as f:
        f.write(ledger[:block] + struct.pack("<H", 0xFFF0) + ledger[block + 2:])

    # Modules with one header field or directory entry changed, as found
    # on damaged modules: what the system's reader does with each was found
    # by experiment, and qvver follows it, or calls the module damaged where
    # the system's answer hangs on the loader's choice.
    ledger_path = b("fx_ledger.dll")
    krnl386 = s("krnl386.exe")

    def signature_byte(module):
        module.data[module.nt + 2] = 1

    def resource_section(offset, value):
        return lambda module: module.set_dword(module.section(b".rsrc") + offset, value)

    def names(order):
        """The version resource's name directory with these names, each
        leading to its languages."""
        def change(module):
            _, type_entry, name_entry = module.resources()
            languages = module.dword(name_entry + 4)
            at = module.add_directory([(name, languages) for name in order])
            module.set_dword(type_entry + 4, 0x80000000 | at)
        return change

    def name_wide(module):
        module.set_dword(module.resources()[2], 0x00010001)

    def data_in_rdata(module):
        # The version resource's bytes moved to the end of .rdata (inside
        # its VirtualSize, which the image holds), over what lay there (the
        # module is never run).
        root, _, name_entry = module.resources()
        languages = root + (module.dword(name_entry + 4) & 0x7FFFFFFF)
        data_entry = root + module.dword(languages + 16 + 4)
        rsrc = module.section(b".rsrc")
        offset = module.dword(data_entry) - module.dword(rsrc + 12) + module.dword(rsrc + 20)
        size = module.dword(data_entry + 4)
        rdata = module.section(b".rdata")
        within = (module.dword(rdata + 8) - size) // 16 * 16
        start = module.dword(rdata + 20) + within
        module.data[start:start + size] = module.data[offset:offset + size]
        module.data[offset:offset + size] = bytes(size)
        module.set_dword(data_entry, module.dword(rdata + 12) + within)

    def section_over(module):
        rsrc = module.section(b".rsrc")
        before = rsrc - 40
        module.set_dword(before + 16, module.dword(rsrc + 12) - module.dword(before + 12) + 0x200)

    def two_sections_overwritten(module):
        for name in (b".text", b".data"):
            header = module.section(name)
            module.data[header:header + 40] = b"\xAA" * 40

    def node_type_2(module):
        key = module.data.index("StringFileInfo".encode("utf-16-le"))
        module.set_word(key - 2, 2)

    crafted = [
        ("its signature's third byte 1: the system reads the file itself", "signature.dll", signature_byte),
        ("its resource section's VirtualSize 0x40000000", "section_huge.dll", resource_section(8, 0x40000000)),
        ("its signature's third byte 1 and its resource section's VirtualSize 0x40000000", "signature_section_huge.dll",
         lambda m: (signature_byte(m), resource_section(8, 0x40000000)(m))),
        ("its export directory's VirtualAddress 0", "no_exports.dll",
         lambda m: m.set_dword(m.directories, 0)),
        ("its resource section's Characteristics 0", "section_unreadable.dll", resource_section(36, 0)),
        ("its signature's third byte 1 and its resource section's Characteristics 0: the file's reader ignores "
         "them", "signature_unreadable.dll",
         lambda m: (signature_byte(m), resource_section(36, 0)(m))),
        ("its NumberOfRvaAndSizes 2", "two_directories.dll", lambda m: m.set_dword(m.optional + 92, 2)),
        ("its signature's third byte 1 and its NumberOfRvaAndSizes 2: the file's reader takes the third "
         "directory", "signature_two_directories.dll", lambda m: (signature_byte(m), m.set_dword(m.optional + 92, 2))),
        ("its version names in the order 2, 1: the search probes 2 alone", "names_2_1.dll", names([2, 1])),
        ("its version names in the order 1, 0: the search probes 1 first", "names_1_0.dll", names([1, 0])),
        ("its version names in the order 1, 2", "names_1_2.dll", names([1, 2])),
        ("its version name entry 0x00010001: 16 bits compared", "name_wide.dll", name_wide),
        ("its version resource's bytes in another section", "data_in_rdata.dll", data_in_rdata),
        ("its resource section's VirtualSize 0x10, less than its resources", "section_small.dll",
         resource_section(8, 0x10)),
        ("its signature's third byte 1 and its resource section's VirtualSize 0x10: the file's reader reads the "
         "file data", "signature_section_small.dll", lambda m: (signature_byte(m), resource_section(8, 0x10)(m))),
        ("the file data of the section before its resources grown over them", "section_over.dll", section_over),
        ("its second section at address 0, over its headers in the image", "data_at_0.dll",
         lambda m: m.set_dword(m.section(b".data") + 12, 0)),
        ("its second section at address 0 and its signature's third byte 1", "signature_data_at_0.dll",
         lambda m: (signature_byte(m), m.set_dword(m.section(b".data") + 12, 0))),
        ("two section headers overwritten", "two_sections.dll", two_sections_overwritten),
        ("a version node of type 2", "node_type_2.dll", node_type_2),
    ]
    crafted_paths = {name: crafted_pe(ledger_path, scratch, name, change) for _, name, change in crafted}
    crafted_labels = {name: label for label, name, _ in crafted}
    ne_names_zero = crafted_ne(krnl386, scratch, "ne_names_zero.exe", names_offset=lambda table: 0)
    # krnl386.exe's table: the shift, one type's record (8 bytes) and its
    # one resource, whose id ends 18 bytes into the table.
    ne_cut_in_id = crafted_ne(krnl386, scratch, "ne_cut_in_id.exe", names_offset=lambda table: table + 17)
    ne_cut_after_id = crafted_ne(krnl386, scratch, "ne_cut_after_id.exe", names_offset=lambda table: table + 18)
    ne_cut_in_type = crafted_ne(krnl386, scratch, "ne_cut_in_type.exe", names_offset=lambda table: table + 2)

    long_product = "ProductNam" * 30
    long_copyright = "(C) Long. " * 7

    def json_several(doc):
        problems = []
        files = doc.get("files", [])
        statuses = [(f.get("path"), f.get("status"), f.get("exitCode")) for f in files]
        want = [(b("quorvanev6.dll"), "ok", 0), (s("kernel32.dll"), "ok", 1), (b("fx_texts.dll"), "ok", 0),
                (missing, "missing", 3), (b("fx_other_block.dll"), "ok", 1)]
        if statuses != want:
            problems.append("files %r, expected %r" % (statuses, want))
            return problems
        library, kernel, texts, gone, other = files
        record = {"InternalName": library_fields["InternalName"], "ProductName": qv["QV_PRODUCT_NAME"],
                  "LegalCopyright": library_fields["LegalCopyright"], "ProductVersion": version_text}
        checks = [
            (library["record"], record), (library["versionWord"], "0x%08X" % word), (library["build"], build_text),
            (library["met"], True), (library["required"], build_text), (library["translations"], ["040904E4"]),
            (kernel["stringBlock"], False), (kernel["record"], None), (kernel["versionWord"], None),
            (kernel["translations"], ["040904B0"]), (kernel["language"], "0409"), (kernel["met"], False),
            # Not valid UTF-8: the ANSI code page's characters, 0x81 included.
            (texts["record"]["ProductName"], "AA??? caf\u00e9 \u20ac\u0081"),
            (texts["record"]["InternalName"], "tab\tback\\slash"),
            (texts["record"]["LegalCopyright"], "Copyright \u00a9 2008, Texts"),
            (gone["message"], "no such file"), (other["stringBlock"], False),
            (doc["exitCode"], 3),
        ]
        for have, want_value in checks:
            if have != want_value:
                problems.append("%r, expected %r" % (have, want_value))
        return problems

    def usage_line(text):
        return [text, "usage: qvver [--require YEAR.BUILD] [--json | --csv] [-r] [--ext LIST] FILE|FOLDER...",
                "       qvver --diff [--json | --csv] [-r] [--ext LIST] OLD NEW"]

    rows = [
        Row("the library", [b("quorvanev6.dll")], 0, fields={b("quorvanev6.dll"): library_fields},
            absent=[(b("quorvanev6.dll"), "language"), (b("quorvanev6.dll"), "required")]),
        Row("the framework DLL, which has no version resource", [b("qvframework.dll")], 5,
            stderr=["qvver: %s: no version resource" % b("qvframework.dll")], stdout=lambda out: out == b""),
        Row("kernel32: 36 languages, 040904B0 and no 040904E4", [s("kernel32.dll")], 0,
            fields={s("kernel32.dll"): {"no string block": no_block, "file version": four_numbers,
                                        "translations": "040904B0",
                                        "language": re.compile(r"0409, one of [1-9][0-9]+")}},
            absent=[(s("kernel32.dll"), "InternalName"), (s("kernel32.dll"), "version word")]),
        Row("user32 and advapi32: 040904B0 only", [s("user32.dll"), s("advapi32.dll")], 0,
            fields={s(n): {"no string block": no_block, "translations": "040904B0", "product version": four_numbers}
                    for n in ("user32.dll", "advapi32.dll")}),
        Row("krnl386.exe: an NE module with 040904E4", [s("krnl386.exe")], 0,
            fields={s("krnl386.exe"): {"ProductName": "Wine", "ProductVersion": "1.0", "InternalName": "",
                                       "version word": "0x00000100", "version": "1.0", "build": "1792.00",
                                       "file version": "1.0.0.0", "translations": "040904E4"}},
            absent=[(s("krnl386.exe"), "language")]),
        Row("ver.dll: an NE module without a version resource", [s("ver.dll")], 5,
            stderr=["qvver: %s: no version resource" % s("ver.dll")]),
        Row("a code page file of the system folder", [s("c_1252.nls")], 4,
            stderr=["qvver: %s: not a module (no MZ header)" % s("c_1252.nls")]),
        Row("texts longer than their fields", [b("fx_long_texts.dll")], 0,
            fields={b("fx_long_texts.dll"): {
                "InternalName": "ABCDEFGHIJKLMNO", "ProductName": long_product[:259],
                "LegalCopyright": long_copyright[:63], "ProductVersion": "  6.  75.  2007",
                "version word": "0xD716064B", "version": "6.75", "build": "2007.22"}}),
        Row("a version text with commas", [b("fx_commas.dll")], 0,
            fields={b("fx_commas.dll"): {"ProductVersion": "6, 75, 2007, 22", "version word": "0x00000600",
                                         "version": "6.0", "build": "1792.00"}}),
        Row("no 040904E4 block: one line, and no build stamp to meet a requirement",
            ["--require", "1792.1", b("fx_other_block.dll")], 1,
            fields={b("fx_other_block.dll"): {"no string block": no_block, "translations": "040704B0",
                                              "file version": "1.0.0.0",
                                              "required": "1792.01: not met, no build stamp"}},
            absent=[(b("fx_other_block.dll"), "InternalName"), (b("fx_other_block.dll"), "build")]),
        Row("texts converted to code page 1252, control bytes escaped", [b("fx_texts.dll")], 0,
            fields={b("fx_texts.dll"): {
                "InternalName": "tab\\x09back\\\\slash",
                "ProductName": "AA??? caf\xe9 \x80\x81",
                "LegalCopyright": "Copyright \xa9 2008, Texts",
                "version word": "0xD8030701", "build": "2008.03", "file version": "7.1.2008.3"}}),
        Row("several languages: English (United States) before the others",
            [b("fx_languages.dll")], 0,
            fields={b("fx_languages.dll"): {"ProductName": "language 0409", "language": "0409, one of 3"}}),
        Row("several languages: the neutral one before English (United States)",
            [b("fx_languages_neutral.dll")], 0,
            fields={b("fx_languages_neutral.dll"): {"ProductName": "language 0000", "language": "0000, one of 3"}}),
        Row("several languages: English (neutral) before English (United Kingdom)",
            [b("fx_languages_english.dll")], 0,
            fields={b("fx_languages_english.dll"): {"ProductName": "language 0009", "language": "0009, one of 3"}}),
        Row("several languages, no English: the first the module holds",
            [b("fx_languages_first.dll")], 0,
            fields={b("fx_languages_first.dll"): {"ProductName": "language 0407", "language": "0407, one of 3"}}),
        Row("a text file", [text_file], 4, stderr=["qvver: %s: not a module (no MZ header)" % text_file]),
        Row("an empty file", [empty_file], 4, stderr=["qvver: %s: not a module (no MZ header)" % empty_file]),
        Row("a folder of a text file by a module's name: counted, skipped quietly", [text_folder], 0,
            stdout=lambda out: out == ("folder %s: modules 0, not modules 1 (skipped), other names 1\n"
                                       % text_folder).encode()),
        Row("a missing file", [missing], 3, stderr=["qvver: %s: no such file" % missing]),
        Row("a module without a version resource", [b("fx_no_version.dll")], 5,
            stderr=["qvver: %s: no version resource" % b("fx_no_version.dll")]),
        Row("a module cut short in its resource section", [truncated], 6,
            stderr=["qvver: %s: damaged: its resource section is cut short" % truncated]),
        Row("a version block longer than its resource", [overlong], 6,
            stderr=["qvver: %s: damaged: its version block is longer than its version resource" % overlong]),
        Row("requirement met by both", ["--require", "2005.7", b("quorvanev6.dll"), b("fx_ledger.dll")], 0,
            fields={b("quorvanev6.dll"): {"required": "2005.07: met"},
                    b("fx_ledger.dll"): {"required": "2005.07: met", "build": "2005.07"}}),
        Row("requirement not met by one, which is named",
            ["--require=%s" % build_text, b("quorvanev6.dll"), b("fx_ledger.dll")], 1,
            fields={b("quorvanev6.dll"): {"required": build_text + ": met"},
                    b("fx_ledger.dll"): {"required": "%s: not met, build 2005.07 is older" % build_text}}),
        Row("requirement one build above the library's",
            ["--require", "%d.%d" % (qv["QV_VERSION_YEAR"], qv["QV_VERSION_BUILD"] + 1), b("quorvanev6.dll")], 1,
            fields={b("quorvanev6.dll"): {"required": "%d.%02d: not met, build %s is older" % (
                qv["QV_VERSION_YEAR"], qv["QV_VERSION_BUILD"] + 1, build_text)}}),
        Row("several problems: the highest code wins, every file is still reported",
            [missing, b("fx_no_version.dll"), b("quorvanev6.dll"), text_file], 5,
            stderr=["qvver: %s: no such file" % missing,
                    "qvver: %s: no version resource" % b("fx_no_version.dll"),
                    "qvver: %s: not a module (no MZ header)" % text_file],
            fields={b("quorvanev6.dll"): {"version word": "0x%08X" % word}}),
        Row("--json, parsed back", ["--json", "--require", build_text, b("quorvanev6.dll"), s("kernel32.dll"),
                                    b("fx_texts.dll"), missing, b("fx_other_block.dll")], 3,
            stderr=["qvver: %s: no such file" % missing], json_check=json_several),
        Row("--json of no readable file", ["--json", missing], 3, stderr=["qvver: %s: no such file" % missing],
            json_check=lambda doc: [] if doc == {"files": [{"path": missing, "status": "missing", "exitCode": 3,
                                                             "message": "no such file"}], "exitCode": 3}
            else ["document %r" % doc]),
        Row("--help", ["--help"], 0, stdout=lambda out: out.startswith(b"usage: qvver [--require YEAR.BUILD]")),
        Row("no file", [], 2, stderr=usage_line("qvver: no file named")),
        Row("a year past 2047", ["--require", "2048.1", b("quorvanev6.dll")], 2,
            stderr=usage_line("qvver: --require 2048.1: not a build stamp YEAR.BUILD (1792.0 to 2047.255)")),
        Row("a build past 255", ["--require", "2007.256", b("quorvanev6.dll")], 2,
            stderr=usage_line("qvver: --require 2007.256: not a build stamp YEAR.BUILD (1792.0 to 2047.255)")),
        Row("--require without a stamp", [b("quorvanev6.dll"), "--require"], 2,
            stderr=usage_line("qvver: --require needs a build stamp, YEAR.BUILD")),
        Row("an unknown option", ["--verbose", b("quorvanev6.dll")], 2,
            stderr=usage_line("qvver: unknown option --verbose")),
    ]
    # The crafted modules: what each build prints, and whether the system's
    # own reader finds a version resource (it is not asked where it was
    # seen to hang).
    ledger_fields = {"InternalName": "ledger", "ProductName": "Ledger", "build": "2005.07"}
    read = ["signature.dll", "no_exports.dll", "signature_unreadable.dll", "signature_two_directories.dll",
            "signature_section_small.dll", "signature_data_at_0.dll",
            "names_1_0.dll", "names_1_2.dll", "name_wide.dll", "data_in_rdata.dll"]
    damaged = [
        ("section_huge.dll", "its resource section is larger in memory than the system reads", False),
        ("signature_section_huge.dll", "its resource section is larger in memory than the system reads", False),
        ("section_unreadable.dll", "its resource section may not be read, which the system ignores only when its "
                                   "loader refuses the module", False),
        ("two_directories.dll", "it lists no resource directory, which the system reads only when its loader "
                                "refuses the module", False),
        ("section_small.dll", "its resource directory runs past its section's size in memory, which the system "
                              "reads otherwise when its loader maps the module", True),
        ("section_over.dll", "another section's file data holds its resource directory's address too, which the "
                             "system reads otherwise when its loader maps the module", True),
        ("data_at_0.dll", "its sections do not lie one after another above its headers, which the system "
                          "reads otherwise when its loader maps the module", False),
        ("two_sections.dll", "its sections do not lie one after another above its headers, which the system "
                             "reads otherwise when its loader maps the module", True),
        ("node_type_2.dll", "a node of its version block is neither a text nor bytes", True),
    ]
    for name in read:
        path = crafted_paths[name]
        rows.append(Row("crafted, read: " + crafted_labels[name], [path], 0, fields={path: ledger_fields},
                        system={path: True}))
    rows.append(Row("crafted, no version resource: " + crafted_labels["names_2_1.dll"],
                    [crafted_paths["names_2_1.dll"]], 5,
                    stderr=["qvver: %s: no version resource" % crafted_paths["names_2_1.dll"]],
                    system={crafted_paths["names_2_1.dll"]: False}))
    for name, damage, system_finds in damaged:
        path = crafted_paths[name]
        rows.append(Row("crafted, damaged: " + crafted_labels[name], [path], 6,
                        stderr=["qvver: %s: damaged: %s" % (path, damage)], stdout=lambda out: out == b"",
                        system={path: system_finds}))
    for label, path in (("its resident names at offset 0", ne_names_zero),
                        ("its resource table ending inside the version resource's id", ne_cut_in_id)):
        rows.append(Row("crafted NE, no version resource: " + label, [path], 5,
                        stderr=["qvver: %s: no version resource" % path], system={path: False}))
    rows.append(Row("crafted NE, read: its resource table ending just after the version resource's id",
                    [ne_cut_after_id], 0, fields={ne_cut_after_id: {"ProductName": "Wine", "version": "1.0"}},
                    system={ne_cut_after_id: True}))
    ne_type_damage = "qvver: %s: damaged: its resource table ends inside a type's record" % ne_cut_in_type
    rows.append(Row("crafted NE, damaged: its resource table ending inside a type's record", [ne_cut_in_type], 6,
                    stderr=[ne_type_damage]))
    # Eight copies of each on one command line: Wine's reader, called on
    # such modules from two threads at once, never returns.
    sections_damage = "qvver: %s: damaged: %s" % (crafted_paths["two_sections.dll"], dict(
        (name, damage) for name, damage, _ in damaged)["two_sections.dll"])
    node_damage = "qvver: %s: damaged: a node of its version block is neither a text nor bytes" % \
        crafted_paths["node_type_2.dll"]
    rows.append(Row("eight copies each of three damaged modules end",
                    [crafted_paths["two_sections.dll"]] * 8 + [crafted_paths["node_type_2.dll"]] * 8 +
                    [ne_cut_in_type] * 8, 6, stderr=[sections_damage] * 8 + [node_damage] * 8 + [ne_type_damage] * 8,
                    stdout=lambda out: out == b""))

    # The version blocks written byte by byte (tests/fixtures/make_version_blocks.py): of those the
    # library reads, the texts it reads (tests/version/damaged_block_tests.cpp); those it refuses,
    # because the system's query would read or write outside the buffer, are damaged.
    raw_read = [
        ("sound block written by hand", "fx_raw_intact", "rawblock", "Raw Block", "(C) Raw", "4.3.2001.9",
         0xD1090403),
        ("sound block in the 16-bit layout", "fx_raw_16bit", "sixteen", "Sixteen Bit", "(C) 1995", "1.6.1995.3",
         0xCB030106),
        ("texts counted in bytes", "fx_damaged_bytes", "bytes", "Counted In Bytes", "(C) Bytes", "5.6.2002.7",
         0xD2070506),
        ("texts without terminator", "fx_damaged_unterminated", "oldstyle", "Old Compiler", "(C) 1998",
         "2.1.1998.4", 0xCE040201),
        ("texts without terminator, 16-bit layout", "fx_damaged_unterminated16", "old16bit", "Old Compiler",
         "(C) 1994", "2.10.1994.12", 0xCA0C020A),
        ("keys without a value", "fx_damaged_no_value", "", "No Values", "", "", 0),
        ("entry running past its table, inside the block", "fx_damaged_entry_overrun", "overrun", "", "", "", 0),
    ]
    raw_refused = [
        ("table claiming 0xFFF0 bytes", "fx_damaged_table_overrun", "a node of its version block runs past the block"),
        ("root longer than the resource", "fx_damaged_root_long",
         "its version block is longer than its version resource"),
        ("resource cut inside the last text", "fx_damaged_cut",
         "its version block is longer than its version resource"),
        ("resource cut, the root's length cut with it", "fx_damaged_cut_root",
         "a node of its version block runs past the block"),
        ("last text claiming 0x7FFF characters", "fx_damaged_past_end",
         "a value of its version block runs past the block"),
    ]
    for label, name, internal, product, copyright_, version, raw_word in raw_read:
        module = b(name + ".dll")
        rows.append(Row("written block, read: " + label, [module], 0, fields={module: {
            "InternalName": internal, "ProductName": product, "LegalCopyright": copyright_,
            "ProductVersion": version, "version word": "0x%08X" % raw_word, "file version": "1.0.0.0",
            "translations": "040904E4"}}))
    for label, name, damage in raw_refused:
        module = b(name + ".dll")
        rows.append(Row("written block, refused: " + label, [module], 6,
                        stderr=["qvver: %s: damaged: %s" % (module, damage)], stdout=lambda out: out == b""))
    rows.append(Row("written blocks, --json: one read past its table, one cut short",
                    ["--json", b("fx_damaged_entry_overrun.dll"), b("fx_damaged_cut.dll")], 6,
                    stderr=["qvver: %s: damaged: its version block is longer than its version resource"
                            % b("fx_damaged_cut.dll")],
                    json_check=lambda doc: [] if [(f["status"], f.get("record")) for f in doc["files"]] == [
                        ("ok", {"InternalName": "overrun", "ProductName": "", "LegalCopyright": "",
                                "ProductVersion": ""}),
                        ("damaged", None)] and doc["exitCode"] == 6 else ["document %r" % doc]))

    failed = 0
    # Every block that the generator writes has its row.
    generator = os.path.join(options.source, "tests", "fixtures", "make_version_blocks.py")
    written = subprocess.run([sys.executable, generator, "--list"], stdout=subprocess.PIPE, check=True,
                             timeout=100).stdout.decode().split()
    without_row = sorted(set(written) - {row[1] for row in raw_read + raw_refused})
    print("%s every block that make_version_blocks.py writes has a row" % ("ok  " if not without_row else "FAIL"))
    if without_row:
        print("       without a row: %s" % " ".join(without_row))
        failed += 1
    for row in rows:
        problems = row.check(tools)
        print("%s %s" % ("ok  " if not problems else "FAIL", row.label))
        for problem in problems:
            print("       " + problem)
        failed += bool(problems)
    return failed


def system_folder(options, tools):
    system = os.environ["QV_SYSTEM_FOLDER"]
    names = sorted(os.path.relpath(os.path.join(root, name), system)
                   for root, _, files in os.walk(system) for name in files)
    failed = 0
    # Names relative to the folder keep the command line short.
    # Each file named, and the folder walked (its folders too, every name).
    counts = {}
    for mode in ([], ["--json"], ["--require", "2007.22"], ["-r", "."], ["-r", "--ext", "*", "--csv", "."]):
        args = mode if "." in mode else mode + names
        (code, stdout, stderr), problems = tools.both(args, cwd=system)
        reported = stdout.count(b"\n  file version ") if not mode or mode[0] != "--json" else None
        if "--csv" in mode:
            reported = stdout.count(b",ok,")
        if mode == ["--json"]:
            try:
                doc = json.loads(stdout.decode("utf-8"))
                if len(doc["files"]) != len(names):
                    problems.append("%d files in the document, %d named" % (len(doc["files"]), len(names)))
                reported = sum(f["status"] == "ok" for f in doc["files"])
            except ValueError as e:
                problems.append("--json output does not parse: %s" % e)
        if not reported:
            problems.append("no file reported")
        print("%s %d files of %s, %s: exit code %s, %s modules reported" % (
            "ok  " if not problems else "FAIL", len(names), system, " ".join(mode) or "plain", code, reported))
        counts[" ".join(mode)] = reported
        for problem in problems:
            print("       " + problem)
        failed += bool(problems)
    # The walk of every name reads every module that naming each file reads.
    walked, named = counts["-r --ext * --csv ."], counts[""]
    print("%s the walk of every name reads the %s modules read by naming each file (%s)" % (
        "ok  " if walked == named else "FAIL", named, walked))
    failed += walked != named
    # qvver.exe asks the system's reader only for modules whose resources
    # hold a version resource: the system finds none in the others.
    code, sizes, _ = run([options.emulator, options.version_sizes] + names, cwd=system)
    code_json, stdout, _ = run(tools.native + ["--json"] + names, cwd=system)
    statuses = [f["status"] for f in json.loads(stdout.decode("utf-8"))["files"]]
    sizes = sizes.decode("latin-1").split()
    problems = []
    if code != 0 or len(sizes) != len(names):
        problems.append("version_sizes gave %d sizes for %d files (exit code %s)" % (len(sizes), len(names), code))
    else:
        for name, status, size in zip(names, statuses, sizes):
            if (status == "ok") != (size != "0") and status != "damaged":
                problems.append("%s: qvver says %s, the system asks %s bytes" % (name, status, size))
    print("%s the system finds a version resource where qvver does (%d files, %d with one)" % (
        "ok  " if not problems else "FAIL", len(names), sum(s != "0" for s in sizes)))
    for problem in problems:
        print("       " + problem)
    return failed + bool(problems)


def make_releases(bin_dir, scratch):
    """Two releases of crafted folders, OLD and NEW, made from the fixture
    modules: nested folders, a text file by a module's name and one by
    another name, a damaged module (in OLD only), a module gone back, one
    gone up, one whose product name alone changed, one added and one removed,
    one the same, names with spaces and characters outside ASCII, and in NEW
    a link to a folder above it."""
    def b(name):
        return os.path.join(bin_dir, name)

    with open(b("fx_ledger.dll"), "rb") as f:
        ledger = f.read()
    rsrc_offset, _ = pe_section(b("fx_ledger.dll"), b".rsrc")
    renamed = ledger.replace("Ledger".encode("utf-16-le"), "Ledgex".encode("utf-16-le"))
    assert renamed != ledger
    layout = {
        "old": {"lib/core.dll": b("quorvanev6.dll"), "bin/app.exe": b("fx_ledger.dll"),
                "bin/texts.dll": b("fx_ledger.dll"), "gone.dll": b("fx_texts.dll"),
                "bin/broken.dll": ledger[:rsrc_offset + 16], "na\u00efve caf\u00e9.dll": b("fx_commas.dll"),
                "readme.txt": b"release notes\n", "notes.dll": b"MZ, but text\n"},
        "new": {"lib/core.dll": b("fx_ledger.dll"), "bin/app.exe": b("quorvanev6.dll"),
                "bin/texts.dll": renamed, "sub dir/deeper/new module.dll": b("fx_commas.dll"),
                "bin/broken.dll": b("fx_ledger.dll"), "na\u00efve caf\u00e9.dll": b("fx_commas.dll"),
                "donn\u00e9es/\u20ac \u65e5\u672c.ocx": b("fx_texts.dll"),
                "readme.txt": b"release notes\n", "notes.dll": b"MZ, but text\n"},
    }
    for release, files in layout.items():
        for relative, content in files.items():
            path = os.path.join(scratch, release, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if isinstance(content, str):
                with open(content, "rb") as f:
                    content = f.read()
            with open(path, "wb") as f:
                f.write(content)
    # A link to a folder above it: a walk does not go into it, and ends.
    os.symlink("..", os.path.join(scratch, "new", "bin", "loop"))
    return layout


def folders(options, tools):
    scratch = tempfile.mkdtemp(prefix="qvver-folders-")
    layout = make_releases(options.bin, scratch)
    modules = {release: sorted((r for r in files if not r.endswith((".txt", "notes.dll"))),
                               key=lambda r: r.encode("utf-8")) for release, files in layout.items()}
    broken = "qvver: old/bin/broken.dll: damaged: its resource section is cut short"

    def text_lines(stdout):
        """The lines of the text form: paths in UTF-8, the record's texts
        (indented) in the ANSI code page's bytes."""
        return [line.decode("latin-1" if line.startswith(b"  ") else "utf-8") for line in stdout.split(b"\n")]

    def paths_in_text(stdout):
        return [line for line in text_lines(stdout) if line and not line.startswith(("  ", "folder "))]

    def text_order(release):
        def check(stdout):
            want = ["%s/%s" % (release, r) for r in modules[release] if not (release == "old" and "broken" in r)]
            have = paths_in_text(stdout)
            summary = "folder %s: modules %d, not modules 1 (skipped), other names 1" % (release, len(modules[release]))
            lines = text_lines(stdout)
            return [] if have == want and lines[-2] == summary else ["paths %r, expected %r; last line %r" % (
                have, want, lines[-2])]
        return check

    def csv_rows(stdout):
        import csv
        import io
        if b"\n" in stdout.replace(b"\r\n", b""):
            return None
        return list(csv.reader(io.StringIO(stdout.decode("utf-8"), newline="")))

    def csv_check(stdout):
        rows = csv_rows(stdout)
        if rows is None:
            return ["a line that does not end with CRLF"]
        header, body = rows[0], rows[1:]
        want = ["new/" + r for r in modules["new"]]
        problems = []
        if header[:4] != ["path", "status", "message", "fileVersion"] or "ProductName" not in header:
            problems.append("header %r" % header)
        if [row[0] for row in body] != want:
            problems.append("paths %r, expected %r" % ([row[0] for row in body], want))
        by_path = {row[0]: dict(zip(header, row)) for row in body}
        texts = by_path.get("new/bin/texts.dll", {})
        euro = by_path.get("new/donn\u00e9es/\u20ac \u65e5\u672c.ocx", {})
        if texts.get("ProductName") != "Ledgex" or texts.get("status") != "ok" or texts.get("met") != "":
            problems.append("bin/texts.dll %r" % texts)
        # fx_texts.dll's texts, converted from code page 1252: a comma and
        # a character outside ASCII make its copyright quoted.
        if euro.get("LegalCopyright") != "Copyright \u00a9 2008, Texts" or euro.get("fileVersion") != "7.1.2008.3":
            problems.append("the euro module %r" % euro)
        return problems

    def json_list(doc):
        want = ["new/" + r for r in modules["new"]]
        have = [f["path"] for f in doc["files"]]
        problems = [] if have == want else ["paths %r, expected %r" % (have, want)]
        if doc.get("folders") != [{"path": "new", "modules": len(want), "notModules": 1, "otherFiles": 1}]:
            problems.append("folders %r" % doc.get("folders"))
        return problems

    changes = {"bin/app.exe": "changed", "bin/broken.dll": "changed", "bin/texts.dll": "changed",
               "donn\u00e9es/\u20ac \u65e5\u672c.ocx": "added", "gone.dll": "removed", "lib/core.dll": "gone-back",
               "na\u00efve caf\u00e9.dll": "same", "sub dir/deeper/new module.dll": "added"}

    def diff_text(stdout):
        text = "\n".join(text_lines(stdout))
        want = "".join([
            "changed    bin/app.exe\n",
            "  file version    1.0.0.0 -> 6.75.2007.22\n",
            "  product version 1.0.0.0 -> 6.75.2007.22\n",
        ])
        problems = [] if text.startswith(want) else ["the first entry: %r" % text[:300]]
        for line in ("changed    bin/broken.dll\n  status          damaged -> ok\n",
                     "  message         damaged: its resource section is cut short -> none\n",
                     "changed    bin/texts.dll\n  ProductName     Ledger -> Ledgex\n",
                     "added      donn\u00e9es/\u20ac \u65e5\u672c.ocx\n  file version    7.1.2008.3\n",
                     "removed    gone.dll\n  file version    7.1.2008.3\n",
                     "gone back  lib/core.dll\n  file version    6.75.2007.22 -> 1.0.0.0\n",
                     "  build           2007.22 -> 2005.07\n",
                     "added      sub dir/deeper/new module.dll\n",
                     "compared old with new: added 2, removed 1, changed 3, gone back 1, same 1, "
                     "not modules 1 and 1 (skipped)\n"):
            if line not in text:
                problems.append("no %r" % line)
        if "caf\u00e9" in text:
            problems.append("a module that is the same is listed")
        return problems

    def diff_json(doc):
        have = {m["path"]: m["change"] for m in doc["modules"]}
        problems = [] if have == changes else ["changes %r" % have]
        core = [m for m in doc["modules"] if m["path"] == "lib/core.dll"]
        if not core or core[0]["old"]["fileVersion"] != "6.75.2007.22" or core[0]["new"]["build"] != "2005.07":
            problems.append("lib/core.dll %r" % core)
        if doc["counts"] != {"added": 2, "removed": 1, "changed": 3, "goneBack": 1, "same": 1, "oldNotModules": 1,
                             "newNotModules": 1} or doc["exitCode"] != 1:
            problems.append("counts %r, exit code %r" % (doc["counts"], doc["exitCode"]))
        return problems

    def diff_csv(stdout):
        rows = csv_rows(stdout)
        if rows is None:
            return ["a line that does not end with CRLF"]
        header = rows[0]
        have = {row[0]: row[1] for row in rows[1:]}
        problems = [] if have == changes else ["changes %r" % have]
        texts = [dict(zip(header, row)) for row in rows[1:] if row[0] == "bin/texts.dll"]
        if not texts or texts[0]["changed"] != "ProductName" or texts[0]["new ProductName"] != "Ledgex":
            problems.append("bin/texts.dll %r" % texts)
        return problems

    def json_of(check):
        def parse(stdout):
            try:
                return check(json.loads(stdout.decode("utf-8")))
            except ValueError as e:
                return ["--json output does not parse: %s" % e]
        return parse

    top = ["old/" + r for r in modules["old"] if "/" not in r]
    rows = [
        ("a folder alone: its own files, not its folders'", ["old"], 0,
         lambda out: [] if paths_in_text(out) == top else ["paths %r, expected %r" % (paths_in_text(out), top)]),
        ("-r: nested folders in byte order, the damaged module reported, a text file skipped quietly",
         ["-r", "old"], 6, text_order("old"), [broken]),
        ("-r of the new release: spaces and characters outside ASCII, a link to a folder above not followed",
         ["-r", "new"], 0, text_order("new")),
        ("--ext ocx: only those", ["-r", "--ext", ".OCX", "new"], 0,
         lambda out: [] if paths_in_text(out) == ["new/donn\u00e9es/\u20ac \u65e5\u672c.ocx"] else
         ["paths %r" % paths_in_text(out)]),
        ("--csv: RFC 4180, a header row and one row per module", ["-r", "--csv", "new"], 0, csv_check),
        ("--json: every module and the folder's counts", ["-r", "--json", "new"], 0, json_of(json_list)),
        ("--require over every module: the five older ones fail it", ["-r", "--require", "2007.22", "new"], 1,
         lambda out: [] if out.count(b": not met") == 5 and out.count(b": met\n") == 2 else
         ["%d not met" % out.count(b": not met")]),
        ("--diff: added, removed, changed, gone back; exit code 1", ["--diff", "-r", "old", "new"], 1, diff_text,
         [broken]),
        ("--diff --json", ["--diff", "-r", "--json", "old", "new"], 1, json_of(diff_json), [broken]),
        ("--diff --csv", ["--diff", "-r", "--csv", "old", "new"], 1, diff_csv, [broken]),
        ("--diff the other way: the damaged module is the new release's", ["--diff", "-r", "new", "old"], 6,
         lambda out: [] if b"gone back  bin/app.exe\n" in out and b"changed    lib/core.dll\n" in out else
         ["%r" % out[:300]], [broken]),
        ("--diff of two module files, by the new one's name", ["--diff", "old/lib/core.dll", "new/lib/core.dll"], 1,
         lambda out: [] if out.decode("utf-8").startswith("gone back  core.dll\n  file version    6.75.2007.22 -> "
                                                         "1.0.0.0\n") else ["%r" % out]),
        ("--diff of two module files, gone up", ["--diff", "new/lib/core.dll", "old/lib/core.dll"], 0,
         lambda out: [] if out.startswith(b"changed    core.dll\n") else ["%r" % out]),
        ("--diff of a folder and a file", ["--diff", "old", "new/lib/core.dll"], 2, lambda out: [] if out == b"" else
         ["%r" % out], ["qvver: --diff compares two folders or two files",
                        "usage: qvver [--require YEAR.BUILD] [--json | --csv] [-r] [--ext LIST] FILE|FOLDER...",
                        "       qvver --diff [--json | --csv] [-r] [--ext LIST] OLD NEW"]),
        ("--diff of a missing folder", ["--diff", "old", "nosuch"], 3, lambda out: [] if out == b"" else ["%r" % out],
         ["qvver: nosuch: no such file"]),
    ]
    # Wine converts Unix file names by the code set of the Unix locale's
    # character type, and takes ASCII (dropping each byte's high bit) when
    # the C library lacks the locale named, as it lacks en_US.UTF-8 here:
    # the names outside ASCII need a UTF-8 character type. The rest of the
    # locale, which gives Wine its user and ANSI code page, is left as it is.
    env = dict(os.environ, LC_CTYPE="C.UTF-8")
    env.pop("LC_ALL", None)
    failed = 0
    for row in rows:
        label, args, exit_code, check = row[:4]
        stderr = row[4] if len(row) > 4 else []
        (code, stdout, err), problems = tools.both(args, cwd=scratch, env=env)
        if code != exit_code:
            problems.append("exit code %s, expected %d" % (code, exit_code))
        if err.decode("utf-8", "replace").splitlines() != stderr:
            problems.append("standard error %r, expected %r" % (err, stderr))
        problems.extend(check(stdout))
        print("%s %s" % ("ok  " if not problems else "FAIL", label))
        for problem in problems:
            print("       " + problem)
        failed += bool(problems)
    failed += progress_on_terminal(tools, scratch)
    return failed


def progress_on_terminal(tools, scratch):
    """The native build's progress on a terminal (a pseudo-terminal as its
    standard error), over itself, for a folder of 60 files; the rows above
    run with pipes, where the two builds' standard error holds none."""
    import pty
    many = os.path.join(scratch, "many")
    os.mkdir(many)
    for i in range(60):
        with open(os.path.join(many, "m%02d.dll" % i), "wb") as f:
            f.write(b"not a module")
    master, slave = pty.openpty()
    try:
        done = subprocess.run(tools.native + [many], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=slave,
                              timeout=100)
        os.close(slave)
        slave = None
        shown = b""
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
    finally:
        if slave is not None:
            os.close(slave)
        os.close(master)
    problems = []
    if b"\rqvver: 10 of 60 files read" not in shown or b"\rqvver: 60 of 60 files read" not in shown:
        problems.append("the terminal shows %r" % shown[:200])
    if not shown.endswith(b"\r") or done.returncode != 0:
        problems.append("the progress line is not cleared, or exit code %d" % done.returncode)
    print("%s progress over itself on a terminal, cleared at the end" % ("ok  " if not problems else "FAIL"))
    for problem in problems:
        print("       " + problem)
    return bool(problems)


def ansi_table(options, tools):
    path = os.path.join(options.source, "version", "ansi1252_table.inc")
    code, stdout, stderr = run([options.emulator, options.ansi_table])
    with open(path, "rb") as f:
        tree = f.read()
    ok = code == 0 and stdout == tree
    print("%s %s is the system's conversion (%d bytes written, exit code %s)" % (
        "ok  " if ok else "FAIL", path, len(stdout), code))
    if not ok:
        print(stderr.decode("latin-1"))
    return 0 if ok else 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--emulator", required=True)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--ansi-table")
    parser.add_argument("--version-sizes")
    parser.add_argument("mode", choices=["cases", "system-folder", "ansi-table", "folders"])
    options = parser.parse_args()
    if "QV_SYSTEM_FOLDER" not in os.environ:
        print("QV_SYSTEM_FOLDER is not set: run the tests with ./run test")
        return 1
    tools = Tools(options)
    failed = {"cases": cases, "system-folder": system_folder, "ansi-table": ansi_table,
              "folders": folders}[options.mode](options, tools)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
