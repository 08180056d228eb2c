// Planet positions for the program's observer, and the recording of a
// computed body in the catalogue.
#pragma once

#include "model/solar/Planets.h"

namespace korvelin {

struct ProgramState;

// EquatorialPlaceOf for the Julian date of the observer's date and clock time,
// written into the observer's single-object position (raHour .. decSec),
// replacing what the user had entered there.
void EclipticToEquatorial(ProgramState& state, float eclipticLongitude, float eclipticLatitude);

// Writes a computed place into the single-object position.
void SetSingleObjectPlace(ProgramState& state, const EquatorialPlace& place);

// Planet for the observer's date: fills state.solar.planet and
// state.solar.distance and leaves its place in the single-object position.
// Records nothing in the catalogue.
void ComputePlanet(ProgramState& state, int planetNumber);

// Records the single-object position as catalogue slot count + 1: both the
// celestial copy and the working pair get its right ascension (hours) and
// declination (degrees); count grows by one. Name and magnitude are the
// caller's. A slot beyond the last one fails with code 9 and changes nothing.
void AppendComputedBody(ProgramState& state);

}  // namespace korvelin
