/*
 * Builds display names by joining clipped number texts to fixed words and units, keeping no state.
 */
#include "model/solar/BodyNames.h"

#include "text/NumberText.h"

namespace korvelin {

namespace {

// A text shorter than five characters comes back whole, unpadded.
std::string FirstFive(float x) { return NumberText(x).substr(0, 5); }

}  // namespace

std::string AllBodiesPlanetName(const std::string& planetName, float distance, float apparentDiameter) {
  return planetName + FirstFive(distance) + "AU " + FirstFive(apparentDiameter) + "arcsec";
}

std::string SinglePlanetName(float distance, float apparentDiameter) {
  return FirstFive(distance) + "AU" + FirstFive(apparentDiameter) + "arcsec";
}

std::string ConvertedMoonName(float illuminatedFraction) {
  // The blank in "MOON .4" is the number text's own first character.
  return "MOON" + NumberText(illuminatedFraction).substr(0, 3);
}

}  // namespace korvelin
