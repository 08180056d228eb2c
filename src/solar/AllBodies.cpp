#include "solar/AllBodies.h"

#include <array>

#include "platform/Text.h"
#include "solar/Planets.h"
#include "solar/SunMoon.h"
#include "state/ProgramState.h"

namespace korvelin {

namespace {

constexpr std::array<int, 8> kBlockPlanets = {1, 2, 4, 5, 6, 7, 8, 9};

}  // namespace

void ComputeAllBodies(ProgramState& state) {
  Catalogue& c = state.catalogue;
  SolarState& solar = state.solar;

  // Names and magnitudes of the nine bodies before the Sun.
  solar.solarBlockStart = c.count + 1;
  for (int k = 0; k < 9; ++k) {
    const int slot = c.count + 1 + k;
    CatalogueEntry body = c.Entry(slot);
    body.name = k < 8 ? kOrbitalElements[static_cast<std::size_t>(kBlockPlanets[static_cast<std::size_t>(k)])].name
                      : "MOON";
    body.magnitude = 99;
    c.SetEntry(slot, body);
  }
  solar.moonSlot = c.count + 9;

  // The planets, each named with its distance and size.
  for (int number : kBlockPlanets) {
    ComputePlanet(state, number);
    const auto slot = static_cast<std::size_t>(c.count + 1);
    c.name[slot] = AllBodiesPlanetName(c.name[slot].str(), solar.planet.distance, solar.planet.apparentDiameter);
    AppendComputedBody(state);
  }

  // The Moon lands in its slot and takes its phase word.
  solar.BodyKind = 1;
  ComputeMoon(state);
  const auto moon = static_cast<std::size_t>(solar.moonSlot);
  c.name[moon] = c.name[moon].str() + PhaseWord(solar.lunar.illuminatedFraction);

  // The Sun ends the block.
  solar.BodyKind = 2;
  ComputeSun(state);
}

}  // namespace korvelin
