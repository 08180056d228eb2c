// The catalogue names of computed planets and of a converted Moon.
#pragma once

#include <string>

namespace korvelin {

// The first five characters of the number texts of a planet's distance (AU)
// and apparent diameter (seconds of arc): "JUPITER 4.17AU  47.1arcsec" in the
// all-bodies block (name, then "AU " with a blank), " 4.17AU 47.1arcsec"
// for a single planet (no name, no blank after "AU"). Cutting the texts
// instead of rounding them is what the entry names have always shown.
std::string AllBodiesPlanetName(const std::string& planetName, float distance, float apparentDiameter);
std::string SinglePlanetName(float distance, float apparentDiameter);

// A converted Moon: "MOON" and the first three characters of the number text
// of its illuminated fraction ("MOON .4" for 0.456).
std::string ConvertedMoonName(float illuminatedFraction);

}  // namespace korvelin
