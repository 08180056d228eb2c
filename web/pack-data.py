#!/usr/bin/env python3
"""Packs the files the program reads at its start into one file the page
fetches from its first moment (korvelin.data) and unpacks into the program's
data folder before main runs (web/page.js):

    4 bytes   the length of the index, little-endian
    index     UTF-8 JSON: [[name, size], ...] in the order of the bytes
    bytes     each file's bytes, one after the other

    pack-data.py OUT FILE...
"""

import json
import os
import struct
import sys


def main():
    out, files = sys.argv[1], sys.argv[2:]
    contents = []
    for path in files:
        with open(path, "rb") as f:
            contents.append((os.path.basename(path), f.read()))
    index = json.dumps([[name, len(data)] for name, data in contents], separators=(",", ":")).encode()
    temporary = out + ".part"
    with open(temporary, "wb") as f:
        f.write(struct.pack("<I", len(index)))
        f.write(index)
        for _, data in contents:
            f.write(data)
    os.replace(temporary, out)


if __name__ == "__main__":
    main()
