// Precession of the catalogue's right ascensions and declinations from a
// standard epoch to a target date.
#pragma once

#include "model/astro/Precession.h"

namespace korvelin {

struct ProgramState;

// PLOTTER "P R E C E S S [F6]": asks for the epoch and the target date and
// moves the working pair (RA hours, Dec degrees) of objects 1 to count in
// place; the celestial copy is left alone. Refused while the catalogue holds
// horizon coordinates. Esc during the pass stops it, keeping the objects
// already moved. New values are not reduced to 0-24 h or +-90 degrees.
// Leaves menuRow = 17.
void Precession(ProgramState& state);

}  // namespace korvelin
