#!/usr/bin/env python3
"""Writes FILE.gz beside each FILE, and FILE.br when Debian's brotli is
installed, for a server that sends the compressed copy as it is (see
tools/serve-web). The .gz copy comes from zopfli when it is installed
(a few per cent smaller, still plain gzip for any browser), else from
Python's gzip at its best level; neither puts a name or a time in it, so
the same file always gives the same copy.

    precompress.py FILE...
"""

import gzip
import os
import shutil
import subprocess
import sys


def write_gzip(path, zopfli):
    temporary = path + ".gz.part"
    if zopfli:
        with open(temporary, "wb") as out:
            subprocess.run([zopfli, "-c", path], stdout=out, check=True)
    else:
        with open(path, "rb") as f:
            data = f.read()
        with open(temporary, "wb") as raw:
            with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
                out.write(data)
    os.replace(temporary, path + ".gz")


def main():
    zopfli = shutil.which("zopfli")
    brotli = shutil.which("brotli")
    for path in sys.argv[1:]:
        write_gzip(path, zopfli)
        if brotli:
            subprocess.run([brotli, "--best", "--force", "--no-copy-stat", "--output=" + path + ".br", path],
                           check=True)
        # The copies are read by whoever serves the folder, as the files
        # are: brotli makes its output readable by its owner alone.
        mode = os.stat(path).st_mode & 0o777
        for copy in (path + ".gz", path + ".br"):
            if os.path.exists(copy):
                os.chmod(copy, mode & ~0o111)


if __name__ == "__main__":
    main()
