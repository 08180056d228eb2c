// The block of computed bodies in the catalogue and the names of its entries.
#pragma once

#include <string>

namespace korvelin {

struct ProgramState;

// The first five characters of the number texts of a planet's distance (AU)
// and apparent diameter (seconds of arc): "JUPITER 4.17AU  47.1arcsec" in the
// all-bodies block (name, then "AU " with a blank), " 4.17AU 47.1arcsec"
// for a single planet (no name, no blank after "AU"). Cutting the texts
// instead of rounding them is what the entry names have always shown.
std::string AllBodiesPlanetName(const std::string& planetName, float distance, float apparentDiameter);
std::string SinglePlanetName(float distance, float apparentDiameter);

// Appends the ten computed bodies from slot count + 1 on: MERCURY, VENUS,
// MARS, JUPITER, SATURN, URANUS, NEPTUNE and PLUTO with their distance texts,
// the Moon with its phase word (state.solar.moonSlot) and the SUN, each of
// magnitude 99 with both coordinate pairs holding right ascension and
// declination. Sets solarBlockStart to the first slot; leaves BodyKind 2 and
// the Sun's place in the single-object position; holdsCelestial is left as
// it was. A slot beyond the last fails with code 9, keeping the bodies
// already recorded.
void ComputeAllBodies(ProgramState& state);

}  // namespace korvelin
