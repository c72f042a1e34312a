#!/usr/bin/env python3
"""Writes the crash journal's fuzz seeds into the folder given (default:
seeds/ beside this script): journals in the binary record form, a header of
the tag and the document's digest, then records "S" (start of an edit), "E"
(its end), "W line column" (wrap), "U line" (unwrap), "I line column text"
(insert), "R line start end" (remove) and "N" (the document was unmodified
here), numbers as big-endian 32 bits."""
import os
import struct
import sys

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
os.makedirs(out, exist_ok=True)


def field(data):
    return struct.pack(">i", len(data)) + data


def header():
    return field(b"Zazod Swap File 2.0") + field(b"\x00" * 16)


def record(kind, *args):
    data = kind.encode()
    for a in args:
        data += field(a.encode("utf-8")) if isinstance(a, str) else struct.pack(">i", a)
    return data


journals = {
    "edits": [record("S"), record("I", 0, 2, "new "), record("W", 1, 3), record("E"),
              record("S"), record("U", 0), record("R", 1, 0, 2), record("E")],
    "open-transaction": [record("S"), record("I", 2, 0, "x\u00e9\u4e2d"), record("S"), record("E")],
    "truncated": [record("S"), record("I", 0, 0, "abc")[:-2]],
    "unmodified": [record("S"), record("I", 0, 2, "x"), record("E"), record("S"), record("R", 0, 2, 3), record("E"),
                   record("N"), record("S"), record("W", 1, 2), record("E")],
    "empty": [],
}
for name, records in journals.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(header() + b"".join(records))
