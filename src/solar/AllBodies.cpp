#include "solar/AllBodies.h"

#include "solar/Planets.h"
#include "state/ProgramState.h"

namespace korvelin {

void ComputeAllBodies(ProgramState& state) {
  Catalogue& c = state.catalogue;
  SolarState& solar = state.solar;

  // Names and magnitudes of the nine bodies before the Sun, before anything
  // is computed: a catalogue without room for them fails here.
  solar.solarBlockStart = c.count + 1;
  for (int k = 0; k <= kBlockMoon; ++k) {
    const int slot = c.count + 1 + k;
    CatalogueEntry body = c.Entry(slot);
    body.name = BlockBodyName(k);
    body.magnitude = 99;
    c.SetEntry(slot, body);
  }
  solar.moonSlot = c.count + 9;

  // Each body in turn leaves its place in the single-object position, as the
  // planet, Moon and Sun steps do, and is recorded from there; the Moon keeps
  // the lunar state and the Sun, last, the body kind 2.
  for (int k = 0; k < kBlockBodies; ++k) {
    if (k == kBlockMoon) solar.BodyKind = 1;
    if (k == kBlockSun) solar.BodyKind = 2;
    const BlockBody body = BlockBodyOf(k, state.observer);
    if (k < kBlockMoon) {
      solar.planet = body.planet;
      solar.distance = body.planet.distance;
    } else if (k == kBlockMoon) {
      solar.lunar = body.lunar;
    }
    SetSingleObjectPlace(state, body.place);
    CatalogueEntry entry = c.Entry(c.count + 1);
    entry.name = body.name;
    entry.magnitude = 99;
    c.SetEntry(c.count + 1, entry);
    AppendComputedBody(state);
  }
}

}  // namespace korvelin
