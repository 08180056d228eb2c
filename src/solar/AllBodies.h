// The block of computed bodies recorded in the catalogue (BlockBodyOf for
// the observer's moment).
#pragma once

#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"

namespace korvelin {

struct ProgramState;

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
