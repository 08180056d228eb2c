// The Sun and the Moon for the program's observer, recorded in the catalogue.
#pragma once

#include "model/solar/SunMoon.h"

namespace korvelin {

struct ProgramState;

// The Sun for the observer's moment: its place into the single-object
// position, then recorded as a catalogue entry "SUN" of magnitude 99.
void ComputeSun(ProgramState& state);

// The Moon likewise ("MOON"), also keeping state.solar.lunar.
void ComputeMoon(ProgramState& state);

}  // namespace korvelin
