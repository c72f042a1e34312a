#!/usr/bin/env python3
"""Writes the zip reader's fuzz seeds into the folder given (default: seeds/
beside this script): small archives of the shapes the readers meet, stored
and deflated members, folders, an empty archive and a document archive."""
import os
import sys
import zipfile

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
os.makedirs(out, exist_ok=True)
fixed = (2020, 1, 2, 3, 4, 6)


def archive(name, members):
    with zipfile.ZipFile(os.path.join(out, name), "w") as z:
        for member, data, method in members:
            info = zipfile.ZipInfo(member, fixed)
            info.compress_type = method
            info.external_attr = (0o40755 if member.endswith("/") else 0o100644) << 16
            z.writestr(info, data)


stored, deflated = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED
archive("stored.zip", [("hello.txt", b"hello world\n", stored)])
archive("deflated.zip", [("a/", b"", stored), ("a/b.txt", b"abc" * 40, deflated), ("c.txt", b"", deflated)])
archive("document.zip", [
    ("manifest.xml", b'<?xml version="1.0"?>\n<manifest><DocumentFileName>doc.pdf</DocumentFileName>'
                     b"<MetadataFileName>metadata.xml</MetadataFileName></manifest>\n", deflated),
    ("doc.pdf", b"%PDF-1.4\n%%EOF\n", stored),
    ("metadata.xml", b'<documentInfo><pageList/></documentInfo>', deflated),
])
archive("empty.zip", [])
