// The computed bodies as the program records them: a body's place is handed
// on through the observer's single-object position, as a typed object's is,
// and a recorded body becomes a catalogue entry of magnitude 99 holding right
// ascension and declination in both coordinate pairs. Each step takes the
// records it changes, so a call shows what it changes.
#pragma once

#include "model/astro/ObserverSettings.h"
#include "model/catalogue/Catalogue.h"
#include "model/solar/Places.h"
#include "model/solar/SolarState.h"

namespace korvelin {

// Writes a computed place into the single-object position (raHour .. decSec),
// replacing what the user had entered there.
void SetSingleObjectPlace(ObserverSettings& observer, const EquatorialPlace& place);

// EquatorialPlaceOf for the Julian date of the observer's date and clock time.
EquatorialPlace EquatorialPlaceAt(const ObserverSettings& observer, float eclipticLongitude,
                                  float eclipticLatitude);

// Planet `planetNumber` (1-9) for the observer's date: fills solar.planet and
// solar.distance and leaves its place in the single-object position. Records
// nothing in the catalogue.
void ComputePlanet(ObserverSettings& observer, SolarState& solar, int planetNumber);

// Records the single-object position as catalogue slot count + 1: both the
// celestial copy and the working pair get its right ascension (hours) and
// declination (degrees); count grows by one. Name and magnitude are the
// caller's. A slot beyond the last one fails with code 9 and changes nothing.
void AppendComputedBody(Catalogue& catalogue, const ObserverSettings& observer);

// The Sun for the observer's moment: its place into the single-object
// position, then recorded as a catalogue entry "SUN" of magnitude 99.
void ComputeSun(ObserverSettings& observer, Catalogue& catalogue);

// The Moon likewise ("MOON"), also keeping solar.lunar.
void ComputeMoon(ObserverSettings& observer, SolarState& solar, Catalogue& catalogue);

// Appends the ten computed bodies from slot count + 1 on: MERCURY, VENUS,
// MARS, JUPITER, SATURN, URANUS, NEPTUNE and PLUTO with their distance texts,
// the Moon with its phase word (solar.moonSlot) and the SUN, each of
// magnitude 99 with both coordinate pairs holding right ascension and
// declination. Sets solarBlockStart to the first slot; leaves BodyKind 2 and
// the Sun's place in the single-object position; holdsCelestial is left as
// it was. A slot beyond the last fails with code 9, keeping the bodies
// already recorded.
void ComputeAllBodies(ObserverSettings& observer, SolarState& solar, Catalogue& catalogue);

}  // namespace korvelin
