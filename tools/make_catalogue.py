#!/usr/bin/env python3
"""Builds the bundled catalogue files and the name index in data/ from public
catalogues that Debian packages carry.

Sources:
  * the Bright Star Catalogue (5th revised edition) copy of the xplanet
    package (/usr/share/xplanet/stars/BSC);
  * the OpenNGC database (release 2021-03-06) of the kstars-data package
    (/usr/share/kstars/OpenNGC.kscat): every NGC and IC object, and the
    Messier objects among them (M40 and M45 are in it under their Messier
    numbers only);
  * the star names of the kstars-data package (starnames.dat, namedstars.dat):
    proper names, matched to the stars through their HD numbers.
Caldwell numbers are in none of them (nor in any other file of
kstars-data), so the index has no Caldwell keys.

Files made, catalogue files in the program's own format (an 11-line header,
then one line per object: RA hours, Dec degrees, magnitude, "NAME"):
  ASTRO.DAT    the default catalogue: every star down to --mag-limit (default
               5.0) and all 110 Messier objects;
  STARS.DAT    the 5000 brightest stars (ties by HR number), named as in
               ASTRO.DAT: the proper name, else the Bayer letter, the
               Flamsteed number or the HR number (BETELGEUSE, ALPHA1 CEN,
               58 ORI, HR 3017);
  DEEPSKY.DAT  5000 deep-sky objects: all 110 Messier objects, then the
               brightest other NGC and IC objects of OpenNGC (ties by
               catalogue number). Objects without a magnitude are left out:
               there are more than enough with one. Names are the Messier
               number, the NGC or IC designation and the common name as far
               as 30 characters allow (M31 NGC 224 ANDROMEDA GALAXY,
               NGC 7000 NORTH AMERICA NEBULA, M45 PLEIADES).
All three share the header of ASTRO.DAT (a site at Greenwich on 1 January
2000 at 22:00 and the default plot settings); the summary lines of STARS.DAT
and DEEPSKY.DAT say what they hold. A catalogue holds at most 5000 objects, so
these two fill it: RECALL them (not MERGE), and SOL SYSTEM has no room left.

NAMES.DAT, the name index: plain text, ASCII, lines ending in LF. Lines that
begin with "#" are comments (only at the top of the file). Every other line
is one key and the object it names, five fields separated by one TAB each:
  KEY  RA  DEC  MAG  NAME
  KEY   the normalised name (below); every key appears once, and the lines
        are sorted by key in byte order, so a reader may search the file in
        place or load it into a map;
  RA    J2000 right ascension in hours, DEC declination in degrees, MAG the
        magnitude (empty when the source gives none): decimal
        numbers in fixed notation with the fewest digits that still give
        exactly the single-precision value the catalogue files hold;
  NAME  the object's name as the catalogue files write it (at most 30
        characters, upper case), for an object added to a catalogue.
Keys come from every NGC and IC object of OpenNGC (its designation, with a
component suffix such as NGC 61A or IC 80 NED01 where it has one), every
Messier number, and every star of the Bright Star Catalogue by HR number,
Bayer letter (with its superscript digit), Flamsteed number and proper
name, and the common names of deep-sky objects. Two aliases lead to the
brightest member of a group: a Bayer designation that exists only with
superscripts (alf1 Cen, alf2 Cen) also has a key without one (ALFCEN), and
an NGC or IC number that OpenNGC lists only as components (NGC 317A,
NGC 317B) also has a key without the suffix (NGC317). Where two objects give
one key, a catalogue designation wins over a star's proper name, that over
an alias, and that over a deep-sky object's common name; among equals the
brighter object wins (a Messier object where they are equally bright).

Key normalisation, to be applied alike to what a user types:
  1. letters with accents lose them; everything is upper-cased;
  2. a first word that names a Greek letter in full (ALPHA ... OMEGA) or
     in the abbreviation ALP becomes the three-letter abbreviation used
     here: ALF BET GAM DEL EPS ZET ETA THE IOT KAP LAM MU NU XI OMI PI
     RHO SIG TAU UPS PHI CHI PSI OME (a superscript digit stays attached:
     ALPHA1 CEN is ALF1 CEN);
  3. every character other than A-Z and 0-9 is removed (blanks, points,
     hyphens, apostrophes);
  4. every run of digits loses its leading zeros (a run of zeros is 0).
So M31, "M 31" -> M31; "NGC 224", NGC0224 -> NGC224; "IC 434" -> IC434;
"HR 1713" -> HR1713; "Alpha Ori", "alf Ori" -> ALFORI; "58 Ori" -> 58ORI;
Betelgeuse -> BETELGEUSE; "IC 80 NED01" -> IC80NED1. Constellations are the
three-letter abbreviations (ORI, CMA, UMA).

The output is repeatable: the same sources always give the same bytes.
  tools/make_catalogue.py                 regenerate the files in data/
  tools/make_catalogue.py --check         regenerate into a temporary folder and
                                          compare with the committed files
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
DEFAULT_DATA_DIR = os.path.join(ROOT, "data")
FILE_NAMES = ("ASTRO.DAT", "STARS.DAT", "DEEPSKY.DAT", "NAMES.DAT")

# Room is kept below the 5000-object capacity for the ten computed bodies
# (Sun, Moon, eight planets) that start-up appends, and for the user's own.
MAX_OBJECTS = 4990
# The larger catalogues fill the catalogue: they are for RECALL.
FULL_CATALOGUE = 5000

GREEK = {
    "alp": "ALPHA", "bet": "BETA", "gam": "GAMMA", "del": "DELTA", "eps": "EPSILON",
    "zet": "ZETA", "eta": "ETA", "the": "THETA", "iot": "IOTA", "kap": "KAPPA",
    "lam": "LAMBDA", "mu": "MU", "nu": "NU", "xi": "XI", "omi": "OMICRON", "pi": "PI",
    "rho": "RHO", "sig": "SIGMA", "tau": "TAU", "ups": "UPSILON", "phi": "PHI",
    "chi": "CHI", "psi": "PSI", "ome": "OMEGA",
}

# The Bayer letters as the name index writes them (the Bright Star Catalogue
# abbreviates alpha "Alp").
GREEK_KEY = {k: ("ALF" if k == "alp" else k.upper()) for k in GREEK}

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


# ---------------------------------------------------------------- deep sky

def read_openngc(path):
    """Every object of the OpenNGC database: its designation (NGC 224,
    IC 80 NED01; the Messier number for M40 and M45, which have no other),
    RA in hours, Dec in degrees, magnitude (None when unknown), the Messier
    number (or None) and the other names listed for it."""
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    rows = con.execute("SELECT ra, dec, magnitude, name, long_name, catalog_identifier FROM cat "
                       "ORDER BY catalog_identifier")
    objects = []
    for ra, dec, mag, name, long_name, ident in rows:
        parts = [p.strip() for p in (long_name or "").split(",") if p.strip()]
        numbers = [int(x[2:]) for x in [name] + parts if re.fullmatch(r"M \d+", x)]
        m = re.fullmatch(r"(NGC|IC)(\d{4})(.*)", ident)
        if m:
            desig = f"{m.group(1)} {int(m.group(2))}{m.group(3)}"
            order = (0 if m.group(1) == "NGC" else 1, int(m.group(2)), m.group(3))
        elif numbers:
            desig, order = None, (2, numbers[0], "")
        else:
            raise SystemExit(f"make_catalogue: {ident!r} in {path} is no NGC, IC or Messier object")
        objects.append({"ra": ra / 15.0, "dec": dec, "mag": mag, "desig": desig, "order": order,
                        "messier": numbers[0] if numbers else None, "parts": parts})
    con.close()
    messier = sorted(o["messier"] for o in objects if o["messier"] is not None)
    if messier != list(range(1, 111)):
        raise SystemExit(f"make_catalogue: {path} does not hold each Messier object once")
    objects.sort(key=lambda o: o["order"])
    return objects


def common_names(obj):
    """The common names OpenNGC lists for an object, the preferred one first."""
    common = [p for p in obj["parts"] if not DESIGNATION.match(p)]
    preferred = PREFERRED_MESSIER_NAMES.get(obj["messier"])
    if preferred:
        common.sort(key=lambda p: p.lower() != preferred.lower())
    return common


def deep_sky_name(obj):
    """The Messier number, the NGC/IC designation and as many words of the
    common name as fit in 30 characters: M31 NGC 224 ANDROMEDA GALAXY."""
    words = []
    if obj["messier"] is not None:
        words.append(f"M{obj['messier']}")
    if obj["desig"]:
        words.append(obj["desig"].upper())
    name = " ".join(words)
    common = common_names(obj)
    if common:
        for w in ascii_upper(common[0]).split():
            if len(name) + 1 + len(w) > 30:
                break
            name += " " + w
    return name


# ---------------------------------------------------------------- name index

GREEK_WORDS = {
    "ALPHA": "ALF", "ALP": "ALF", "BETA": "BET", "GAMMA": "GAM", "DELTA": "DEL",
    "EPSILON": "EPS", "ZETA": "ZET", "THETA": "THE", "IOTA": "IOT", "KAPPA": "KAP",
    "LAMBDA": "LAM", "OMICRON": "OMI", "SIGMA": "SIG", "UPSILON": "UPS", "OMEGA": "OME",
}


def name_key(text):
    """The normalised key of a name (see the top of this file)."""
    s = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii").upper()
    words = s.split()
    if words:
        m = re.fullmatch(r"([A-Z]+)(\d*)", words[0])
        if m and m.group(1) in GREEK_WORDS:
            words[0] = GREEK_WORDS[m.group(1)] + m.group(2)
    s = re.sub(r"[^A-Z0-9]", "", "".join(words))
    return re.sub(r"\d+", lambda m: str(int(m.group(0))), s)


def float32_neighbours(f):
    """The single-precision values next below and above f."""
    bits = struct.unpack("<i", struct.pack("<f", f))[0]
    def at(b):
        return struct.unpack("<f", struct.pack("<i", b))[0]
    if f > 0:
        return at(bits - 1), at(bits + 1)
    if f < 0:
        return at(bits + 1), at(bits - 1)
    return -at(1), at(1)


def reads_back_as(text, f):
    """True when the decimal text, rounded once to single precision (as
    strtof and from_chars do), gives f."""
    d = decimal.Decimal(text)
    below, above = float32_neighbours(f)
    with decimal.localcontext() as ctx:
        ctx.prec = 200  # exact: a single has at most 112 significant digits
        lo = (decimal.Decimal(below) + decimal.Decimal(f)) / 2
        hi = (decimal.Decimal(f) + decimal.Decimal(above)) / 2
    if lo < d < hi:
        return True
    even = struct.unpack("<i", struct.pack("<f", f))[0] % 2 == 0
    return even and d in (lo, hi)


def shortest_number(x):
    """Fixed notation with the fewest decimals that give back the
    single-precision value of x."""
    f = float32(x)
    for decimals in range(0, 12):
        text = f"{f:.{decimals}f}"
        if reads_back_as(text, f):
            return "0" if text in ("-0", "0") else text
    raise SystemExit(f"make_catalogue: no short form for {x!r}")


# Sources of keys, in the order they win a key two objects give.
DESIGNATION_KEY, PROPER_KEY, ALIAS_KEY, COMMON_KEY = range(4)


def names_index(bsc, proper, deep_sky):
    """The lines of the name index, sorted by key."""
    entries = {}  # key -> (rank, entry)

    def add(key_text, kind, ra, dec, mag, name):
        key = name_key(key_text)
        if not key:
            return
        entry = (ra, dec, mag, name)
        # Among equally bright objects a Messier object wins.
        messier = re.match(r"M\d", name) is not None
        rank = (kind, 99.0 if mag is None else mag, not messier, name, ra, dec)
        old = entries.get(key)
        if old is None or rank < old[0]:
            entries[key] = (rank, entry)

    components = {}  # NGC/IC number -> its components (NGC 317A, NGC 317B)
    numbered = set()
    for o in deep_sky:
        ra, dec, mag, name = float32(o["ra"]), float32(o["dec"]), o["mag"], deep_sky_name(o)
        mag = None if mag is None else float32(mag)
        if o["desig"]:
            add(o["desig"], DESIGNATION_KEY, ra, dec, mag, name)
            number = re.match(r"(NGC|IC) \d+", o["desig"]).group(0)
            if number == o["desig"]:
                numbered.add(number)
            else:
                components.setdefault(number, []).append((99.0 if mag is None else mag, name, ra, dec, mag))
        if o["messier"] is not None:
            add(f"M {o['messier']}", DESIGNATION_KEY, ra, dec, mag, name)
        for p in o["parts"]:
            if re.fullmatch(r"(NGC|IC) \d+[A-Z]*", p):
                add(p, DESIGNATION_KEY, ra, dec, mag, name)
        for p in common_names(o):
            add(p, COMMON_KEY, ra, dec, mag, name)

    for number, members in sorted(components.items()):
        if number not in numbered:
            _, name, ra, dec, mag = min(members)
            add(number, ALIAS_KEY, ra, dec, mag, name)

    superscripted = {}  # Bayer letter and constellation -> stars with a superscript
    plain = set()
    for s in bsc:
        ra, dec, mag, name = float32(s["ra"]), float32(s["dec"]), float32(s["mag"]), star_name(s, proper)
        add(f"HR {s['hr']}", DESIGNATION_KEY, ra, dec, mag, name)
        desig = s["desig"]
        flamsteed, letter, sup, const = desig[0:3].strip(), desig[3:6].strip(), desig[6].strip(), desig[7:10].strip()
        if letter and const:
            greek = GREEK_KEY[letter.lower()]
            add(f"{greek}{sup} {const}", DESIGNATION_KEY, ra, dec, mag, name)
            if sup:
                superscripted.setdefault(f"{greek} {const}", []).append((mag, name, ra, dec))
            else:
                plain.add(f"{greek} {const}")
        if flamsteed and const:
            add(f"{flamsteed} {const}", DESIGNATION_KEY, ra, dec, mag, name)
        hit = proper.get(s["hd"]) if s["hd"] > 0 else None
        if hit:
            add(hit[0], PROPER_KEY, ra, dec, mag, name)
    for group, members in sorted(superscripted.items()):
        if group not in plain:
            mag, name, ra, dec = min(members)
            add(group, ALIAS_KEY, ra, dec, mag, name)

    lines = []
    for key in sorted(entries):
        ra, dec, mag, name = entries[key][1]
        mag_text = "" if mag is None else shortest_number(mag)
        lines.append("\t".join([key, shortest_number(ra), shortest_number(dec), mag_text, name]))
    return lines


NAMES_HEADER = [
    "# KORVELIN name index, made by tools/make_catalogue.py (its first lines describe it).",
    "# KEY<TAB>RA hours J2000<TAB>DEC degrees<TAB>MAG (empty when unknown)<TAB>NAME; sorted by KEY.",
    "# KEY: accents dropped, upper case, a leading Greek letter as ALF BET GAM ... OME,",
    "# only A-Z and 0-9 kept, leading zeros of digit runs dropped: M31 NGC224 HR1713 ALFORI 58ORI.",
]


# ---------------------------------------------------------------- the files

def header_lines(count, summary=None):
    """The eleven header lines: a Greenwich site on 1 January 2000 at 22:00,
    the default plot settings, the record count and the summary line (by
    default the site's own, as the program writes it)."""
    observer = [2000, 1, 1, 0, 22, 0, 0, 0, 0, 51, 28, 38, 0, 0, 0, 0, 0, 0]
    x_scale = float32(float32(9.0) / float32(225.0))
    y_scale = float32(float32(5.9) / float32(80.0))
    num = number_field
    degree = "\u00b0"  # the degree sign: byte 248 in code page 437
    if summary is None:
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


def catalogue_bytes(objects, limit, summary=None):
    """A catalogue file of (ra, dec, magnitude, name) objects, sorted by
    right ascension."""
    if len(objects) > limit:
        raise SystemExit(f"make_catalogue: {len(objects)} objects, more than {limit}")
    for ra, dec, mag, name in objects:
        if not (0 <= ra < 24 and -90 <= dec <= 90) or mag is None or not 0 < len(name) <= 30:
            raise SystemExit(f"make_catalogue: bad object {(ra, dec, mag, name)!r}")
    objects = sorted(objects, key=lambda o: (o[0], o[1], o[3], o[2]))
    lines = header_lines(len(objects), summary)
    for ra, dec, mag, name in objects:
        lines.append(",".join([number_field(ra), number_field(dec), number_field(mag), text_field(name)]))
    return ("\r\n".join(lines) + "\r\n").encode("cp437")


def astro_file(args, bsc, proper):
    stars = [s for s in bsc if s["mag"] <= args.mag_limit]
    messier = read_messier(args.openngc)
    objects = []
    for s in stars:
        objects.append((float32(s["ra"]), float32(s["dec"]), float32(s["mag"]), star_name(s, proper)))
    for n in sorted(messier):
        m = messier[n]
        if m["mag"] is None:
            raise SystemExit(f"make_catalogue: M{n} has no magnitude")
        objects.append((float32(m["ra"]), float32(m["dec"]), float32(m["mag"]), messier_name(n, m)))
    return catalogue_bytes(objects, MAX_OBJECTS)


def stars_file(bsc, proper):
    brightest = sorted(bsc, key=lambda s: (s["mag"], s["hr"]))[:FULL_CATALOGUE]
    objects = [(float32(s["ra"]), float32(s["dec"]), float32(s["mag"]), star_name(s, proper)) for s in brightest]
    return catalogue_bytes(objects, FULL_CATALOGUE, "THE 5000 BRIGHTEST STARS")


def deep_sky_file(deep_sky):
    messier = [o for o in deep_sky if o["messier"] is not None]
    others = sorted((o for o in deep_sky if o["messier"] is None and o["mag"] is not None),
                    key=lambda o: (o["mag"], o["order"]))
    chosen = messier + others[:FULL_CATALOGUE - len(messier)]
    objects = [(float32(o["ra"]), float32(o["dec"]), float32(o["mag"]), deep_sky_name(o)) for o in chosen]
    return catalogue_bytes(objects, FULL_CATALOGUE, "5000 BRIGHT NGC AND IC OBJECTS")


def build(args):
    """The bytes of every file, by file name."""
    bsc = read_bsc(args.bsc)
    proper = read_star_names(args.starnames, args.namedstars)
    deep_sky = read_openngc(args.openngc)
    names = NAMES_HEADER + names_index(bsc, proper, deep_sky)
    return {
        "ASTRO.DAT": astro_file(args, bsc, proper),
        "STARS.DAT": stars_file(bsc, proper),
        "DEEPSKY.DAT": deep_sky_file(deep_sky),
        "NAMES.DAT": ("\n".join(names) + "\n").encode("ascii"),
    }


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bsc", default=DEFAULT_BSC, help="Bright Star Catalogue file (xplanet)")
    p.add_argument("--openngc", default=DEFAULT_OPENNGC, help="OpenNGC SQLite catalogue (kstars-data)")
    p.add_argument("--starnames", default=DEFAULT_STARNAMES, help="star name file (kstars-data)")
    p.add_argument("--namedstars", default=DEFAULT_NAMEDSTARS, help="named star file (kstars-data)")
    p.add_argument("--mag-limit", type=float, default=5.0, help="faintest star magnitude kept in ASTRO.DAT")
    p.add_argument("--data-dir", default=DEFAULT_DATA_DIR,
                   help="folder of " + ", ".join(FILE_NAMES) + " (default: data/)")
    p.add_argument("--check", action="store_true",
                   help="regenerate into a temporary folder and compare with the files in --data-dir")
    args = p.parse_args()

    files = build(args)
    if args.check:
        stale = []
        with tempfile.TemporaryDirectory() as tmp:
            for name in FILE_NAMES:
                fresh = os.path.join(tmp, name)
                with open(fresh, "wb") as f:
                    f.write(files[name])
                committed = os.path.join(args.data_dir, name)
                if not os.path.exists(committed) or not filecmp.cmp(fresh, committed, shallow=False):
                    stale.append(committed)
        for path in stale:
            print(f"make_catalogue: {path} differs from a fresh build; "
                  "run tools/make_catalogue.py and commit the result", file=sys.stderr)
        if stale:
            return 1
        print(f"make_catalogue: {', '.join(FILE_NAMES)} in {args.data_dir} match their sources")
        return 0
    for name in FILE_NAMES:
        path = os.path.join(args.data_dir, name)
        with open(path, "wb") as f:
            f.write(files[name])
        print(f"make_catalogue: wrote {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
