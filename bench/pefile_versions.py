#!/usr/bin/env python3
"""The reference that ./run bench times qvver against: Debian's
python3-pefile reading the same version blocks of the same files, one line
per file: the four texts of the string block 040904E4, the fixed part's
file and product versions, and the translations.

  pefile_versions.py FILE...
"""
import sys

import pefile

KEYS = (b"InternalName", b"ProductName", b"LegalCopyright", b"ProductVersion")
RESOURCE = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]


def four(ms, ls):
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def describe(path):
    try:
        pe = pefile.PE(path, fast_load=True)
    except Exception as e:  # pefile raises what it meets; the file is reported and the run goes on
        return "%s: %s" % (path, e)
    pe.parse_data_directories(directories=[RESOURCE])
    if not hasattr(pe, "VS_FIXEDFILEINFO"):
        return "%s: no version resource" % path
    fields = [path]
    fixed = pe.VS_FIXEDFILEINFO[0]
    fields.append(four(fixed.FileVersionMS, fixed.FileVersionLS))
    fields.append(four(fixed.ProductVersionMS, fixed.ProductVersionLS))
    for info in pe.FileInfo[0] if pe.FileInfo else []:
        if info.Key == b"StringFileInfo":
            for table in info.StringTable:
                if table.LangID.upper() == b"040904E4":
                    fields.extend(table.entries.get(key, b"").decode("latin-1") for key in KEYS)
        elif info.Key == b"VarFileInfo":
            for var in info.Var:
                fields.append(str(var.entry.get(b"Translation", "")))
    return " | ".join(fields)


def main():
    out = sys.stdout
    for path in sys.argv[1:]:
        out.write(describe(path) + "\n")


if __name__ == "__main__":
    main()
