#!/usr/bin/env bash
# Checks that the generated files of data/ (the catalogues ASTRO.DAT,
# STARS.DAT and DEEPSKY.DAT, and the name index NAMES.DAT) are exactly what
# tools/make_catalogue.py makes from its sources. The sources come from the
# xplanet and kstars-data packages; kstars-data is a large download (about
# 79 MB), so the check is skipped, not failed, on a machine without them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
sources=(
  /usr/share/xplanet/stars/BSC
  /usr/share/kstars/OpenNGC.kscat
  /usr/share/kstars/starnames.dat
  /usr/share/kstars/namedstars.dat
)
for s in "${sources[@]}"; do
  if [ ! -f "$s" ]; then
    echo "check_catalogue: skipped, $s is missing (install xplanet and kstars-data to run it)"
    exit 0
  fi
done
python3 "$root/tools/make_catalogue.py" --check
