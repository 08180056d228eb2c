#!/usr/bin/env python3
"""Builds the default catalogue file data/ASTRO.DAT from public catalogues that
Debian packages carry:

  * the Bright Star Catalogue (5th revised edition) copy of the xplanet
    package: every star down to --mag-limit (default 5.0);
  * the OpenNGC database of the kstars-data package: all 110 Messier objects;
  * the star names of the kstars-data package: proper names for the stars
    that have one (matched through their HD numbers).

The output is repeatable: the same sources always give the same bytes.
  tools/make_catalogue.py                 regenerate data/ASTRO.DAT
  tools/make_catalogue.py --check         regenerate into a temporary file and
                                          compare with the committed one
Standard library only.
"""

import argparse
import decimal
import filecmp
import os
import re
import sqlite3
import struct
import sys
import tempfile
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

DEFAULT_BSC = "/usr/share/xplanet/stars/BSC"
DEFAULT_OPENNGC = "/usr/share/kstars/OpenNGC.kscat"
DEFAULT_STARNAMES = "/usr/share/kstars/starnames.dat"
DEFAULT_NAMEDSTARS = "/usr/share/kstars/namedstars.dat"
DEFAULT_OUTPUT = os.path.join(ROOT, "data", "ASTRO.DAT")

# Room is kept below the 5000-object capacity for the ten computed bodies
# (Sun, Moon, eight planets) that start-up appends, and for the user's own.
MAX_OBJECTS = 4990

GREEK = {
    "alp": "ALPHA", "bet": "BETA", "gam": "GAMMA", "del": "DELTA", "eps": "EPSILON",
    "zet": "ZETA", "eta": "ETA", "the": "THETA", "iot": "IOTA", "kap": "KAPPA",
    "lam": "LAMBDA", "mu": "MU", "nu": "NU", "xi": "XI", "omi": "OMICRON", "pi": "PI",
    "rho": "RHO", "sig": "SIGMA", "tau": "TAU", "ups": "UPSILON", "phi": "PHI",
    "chi": "CHI", "psi": "PSI", "ome": "OMEGA",
}

# Where the database lists several common names, the one best known in English.
PREFERRED_MESSIER_NAMES = {11: "Wild Duck Cluster", 42: "Orion Nebula", 17: "Omega Nebula"}

# Designations in OpenNGC's name lists that are not common names.
DESIGNATION = re.compile(r"^(M|NGC|IC|PGC|UGC|UGCA|UGC A|MCG|ESO|CGCG|Mel|Cr|H)\s*\d", re.I)


# ---------------------------------------------------------------- number text

def float32(x):
    """x rounded to the nearest single-precision value."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def number_field(x):
    """The text the program writes for the single-precision value of x: its
    exact value rounded half up to 16 significant digits, trailing zeros
    dropped, no "+", no "0" before the point; fixed notation unless that
    needs more than 16 digits before or after the point."""
    f = float32(x)
    if f == 0:
        return "0"
    ctx = decimal.Context(prec=16, rounding=decimal.ROUND_HALF_UP)
    sign, digit_tuple, exp = ctx.plus(decimal.Decimal(f)).normalize(ctx).as_tuple()
    digits = "".join(map(str, digit_tuple))
    point = len(digits) + exp  # digits before the decimal point
    text = "-" if sign else ""
    if exp >= 0 and point <= 16:
        return text + digits + "0" * exp
    if exp < 0 and -exp <= 16 and point <= 16:
        if point > 0:
            return text + digits[:point] + "." + digits[point:]
        return text + "." + "0" * (-point) + digits
    mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    e = point - 1
    return text + mantissa + "E" + ("-" if e < 0 else "+") + str(abs(e))


def text_field(s):
    # The file format cannot escape a double quote inside a text.
    return '"' + s.replace('"', "'") + '"'


def ascii_upper(s):
    s = unicodedata.normalize("NFKD", s).encode("ascii", "ignore").decode("ascii")
    return " ".join(s.replace('"', "'").upper().split())


# ---------------------------------------------------------------- sources

def read_bsc(path):
    """The Bright Star Catalogue lines: Dec, RA (hours), V magnitude, the
    quoted designation (Flamsteed number, Bayer letter with superscript,
    constellation), HR, HD and SAO numbers."""
    stars = []
    with open(path, encoding="ascii") as f:
        for line in f:
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            m = re.match(r'\s*(\S+)\s+(\S+)\s+(\S+)\s+"(.{10})"\s+(\d+)\s+(\d+)', line)
            if not m:
                raise SystemExit(f"make_catalogue: unreadable line in {path}: {line!r}")
            dec, ra, mag, desig, hr, hd = m.groups()
            stars.append({"dec": float(dec), "ra": float(ra), "mag": float(mag),
                          "desig": desig, "hr": int(hr), "hd": int(hd)})
    return stars


def read_binary_star_file(path):
    """A KStars binary star file: its field descriptors and records."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 124  # free-text header
    if data[pos:pos + 2] != b"SK":
        raise SystemExit(f"make_catalogue: {path} is not a star data file")
    if data[pos + 2] != 1:
        raise SystemExit(f"make_catalogue: {path} is not little-endian")
    nfields = struct.unpack_from("<H", data, pos + 3)[0]
    pos += 5
    fields = []
    for _ in range(nfields):
        name = data[pos:pos + 10].split(b"\0")[0].decode("ascii")
        size, kind = data[pos + 10], data[pos + 11]
        scale = struct.unpack_from("<i", data, pos + 12)[0]
        fields.append((name, size, kind, scale))
        pos += 16
    ntrixels = struct.unpack_from("<I", data, pos)[0]
    pos += 4
    records = []
    recsize = sum(f[1] for f in fields)
    for t in range(ntrixels):
        _, offset, count = struct.unpack_from("<III", data, pos + 12 * t)
        for k in range(count):
            records.append(data[offset + k * recsize: offset + (k + 1) * recsize])
    return fields, records


def read_star_names(names_path, stars_path):
    """Proper names by HD number. The name file and the named-star file hold
    the same stars in the same order; the HD number comes from the latter."""
    _, name_recs = read_binary_star_file(names_path)
    fields, star_recs = read_binary_star_file(stars_path)
    if len(name_recs) != len(star_recs):
        raise SystemExit("make_catalogue: the star name files do not match")
    hd_offset = 0
    for name, size, _, _ in fields:
        if name == "HD":
            break
        hd_offset += size
    names = {}
    for nrec, srec in zip(name_recs, star_recs):
        bayer = nrec[0:8].split(b"\0")[0].decode("latin-1")
        proper = nrec[8:40].split(b"\0")[0].decode("latin-1").strip()
        hd = struct.unpack_from("<i", srec, hd_offset)[0]
        if proper and hd > 0:
            names.setdefault(hd, (proper, bayer))
    return names


def read_messier(path):
    """The 110 Messier objects of the OpenNGC database: number, RA in hours,
    Dec in degrees, magnitude, and the names listed for the object."""
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    found = {}
    rows = con.execute("SELECT ra, dec, magnitude, name, long_name FROM cat ORDER BY name, ra, dec")
    for ra, dec, mag, name, long_name in rows:
        parts = [p.strip() for p in (long_name or "").split(",") if p.strip()]
        numbers = [int(x[2:]) for x in [name] + parts if re.fullmatch(r"M \d+", x or "")]
        for n in numbers:
            if n in found:
                raise SystemExit(f"make_catalogue: M{n} appears twice in {path}")
            found[n] = {"ra": ra / 15.0, "dec": dec, "mag": mag, "name": name, "parts": parts}
    con.close()
    missing = [n for n in range(1, 111) if n not in found]
    if missing or len(found) != 110:
        raise SystemExit(f"make_catalogue: Messier objects missing from {path}: {missing}")
    return found


# ---------------------------------------------------------------- names

def star_name(star, proper_names):
    hit = proper_names.get(star["hd"]) if star["hd"] > 0 else None
    if hit:
        return ascii_upper(hit[0])
    desig = star["desig"]
    flamsteed, letter, sup, const = desig[0:3].strip(), desig[3:6].strip(), desig[6].strip(), desig[7:10].strip()
    if letter and const:
        greek = GREEK.get(letter.lower())
        if greek is None:
            raise SystemExit(f"make_catalogue: unknown Bayer letter {letter!r} for HR {star['hr']}")
        return f"{greek}{sup} {const.upper()}"
    if flamsteed and const:
        return f"{flamsteed} {const.upper()}"
    return f"HR {star['hr']}"


def messier_name(number, obj):
    common = [p for p in obj["parts"] if not DESIGNATION.match(p)]
    preferred = PREFERRED_MESSIER_NAMES.get(number)
    for p in common:
        if preferred and p.lower() == preferred.lower():
            common = [preferred]
            break
    if common:
        return f"M{number} {ascii_upper(common[0])}"
    for p in [obj["name"]] + obj["parts"]:
        m = re.fullmatch(r"(NGC|IC) ?(\d+)", p)
        if m:
            return f"M{number} {m.group(1)} {int(m.group(2))}"
    return f"M{number}"


# ---------------------------------------------------------------- the file

def header_lines(count):
    """The eleven header lines: a Greenwich site on 1 January 2000 at 22:00,
    the default plot settings, the record count and the summary line."""
    observer = [2000, 1, 1, 0, 22, 0, 0, 0, 0, 51, 28, 38, 0, 0, 0, 0, 0, 0]
    x_scale = float32(float32(9.0) / float32(225.0))
    y_scale = float32(float32(5.9) / float32(80.0))
    num = number_field
    degree = "\u00b0"  # the degree sign: byte 248 in code page 437
    summary = f" 1 - 1 - 2000     22 :  00     0{degree}  0'      51{degree}  28'"
    return [
        ",".join(num(v) for v in observer),
        ",".join([num(135), num(225), num(10), text_field("AZIMUTH")]),
        ",".join([num(0), num(80), num(10), text_field("ALTITUDE")]),
        ",".join([num(7), num(11)]),
        ",".join([num(x_scale), num(y_scale)]),
        ",".join([num(127), num(50)]),
        ",".join([num(9), num(5.9)]),
        num(10),
        num(60),
        num(count),
        text_field(summary),
    ]


def build(args):
    stars = [s for s in read_bsc(args.bsc) if s["mag"] <= args.mag_limit]
    proper = read_star_names(args.starnames, args.namedstars)
    messier = read_messier(args.openngc)

    objects = []
    for s in stars:
        objects.append((float32(s["ra"]), float32(s["dec"]), float32(s["mag"]), star_name(s, proper)))
    for n in sorted(messier):
        m = messier[n]
        if m["mag"] is None:
            raise SystemExit(f"make_catalogue: M{n} has no magnitude")
        objects.append((float32(m["ra"]), float32(m["dec"]), float32(m["mag"]), messier_name(n, m)))
    if len(objects) > MAX_OBJECTS:
        raise SystemExit(f"make_catalogue: {len(objects)} objects, more than {MAX_OBJECTS}")
    objects.sort(key=lambda o: (o[0], o[1], o[3], o[2]))

    lines = header_lines(len(objects))
    for ra, dec, mag, name in objects:
        lines.append(",".join([number_field(ra), number_field(dec), number_field(mag), text_field(name)]))
    return ("\r\n".join(lines) + "\r\n").encode("cp437")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bsc", default=DEFAULT_BSC, help="Bright Star Catalogue file (xplanet)")
    p.add_argument("--openngc", default=DEFAULT_OPENNGC, help="OpenNGC SQLite catalogue (kstars-data)")
    p.add_argument("--starnames", default=DEFAULT_STARNAMES, help="star name file (kstars-data)")
    p.add_argument("--namedstars", default=DEFAULT_NAMEDSTARS, help="named star file (kstars-data)")
    p.add_argument("--mag-limit", type=float, default=5.0, help="faintest star magnitude kept")
    p.add_argument("--output", default=DEFAULT_OUTPUT, help="catalogue file to write")
    p.add_argument("--check", action="store_true",
                   help="regenerate into a temporary file and compare with --output")
    args = p.parse_args()

    data = build(args)
    if args.check:
        with tempfile.TemporaryDirectory() as tmp:
            fresh = os.path.join(tmp, "ASTRO.DAT")
            with open(fresh, "wb") as f:
                f.write(data)
            if not os.path.exists(args.output) or not filecmp.cmp(fresh, args.output, shallow=False):
                print(f"make_catalogue: {args.output} differs from a fresh build; "
                      "run tools/make_catalogue.py and commit the result", file=sys.stderr)
                return 1
        print(f"make_catalogue: {args.output} matches its sources")
        return 0
    with open(args.output, "wb") as f:
        f.write(data)
    print(f"make_catalogue: wrote {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
