#!/usr/bin/env python3
"""Writes FILE.gz beside each FILE (gzip at its best, no name or time in it,
so the same file always gives the same bytes), and FILE.br when Debian's
brotli is installed, for a server that sends the compressed copy as it is.

    precompress.py FILE...
"""

import gzip
import os
import shutil
import subprocess
import sys


def main():
    brotli = shutil.which("brotli")
    for path in sys.argv[1:]:
        with open(path, "rb") as f:
            data = f.read()
        temporary = path + ".gz.part"
        with open(temporary, "wb") as raw:
            with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
                out.write(data)
        os.replace(temporary, path + ".gz")
        if brotli:
            subprocess.run([brotli, "--best", "--force", "--no-copy-stat", "--output=" + path + ".br", path],
                           check=True)


if __name__ == "__main__":
    main()
