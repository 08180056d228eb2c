// The solar-system screens: the body menus and the computation a choice
// names.
#pragma once

#include "model/astro/ObserverSettings.h"
#include "model/catalogue/Catalogue.h"
#include "model/solar/SolarState.h"

namespace korvelin {

struct ProgramState;

// Main menu "S O L   S Y S T E M [F6]": drops the bodies appended before
// (count = baseCount), runs SolarSystemForm, computes the choice and leaves
// menuRow = 16.
// Q at the form's first question repeats the previous choice; after an
// all-bodies run (or the start-up run) that is the whole run again, so the
// ten bodies stay together.
void RunSolarSystem(ProgramState& state);

// The observer form in its solar-system mode (menu.formForSolarSystem = 1),
// which asks for the moment only, then, unless Q at its first question left
// it, SolarSystemMenu with the arrow on ALL.
void SolarSystemForm(ProgramState& state);

// The body menu with ALL (rows 7-18, F1-F10, Esc = QUIT): sets SolarChoice
// and PlanetNumber; a single body also sets defaultAnswer and libraryAnswer
// to "N", so the next HORIZON converts it as the single object. BodyKind is
// reset to 0. The arrow starts on menuRow (17, ALL, from the form).
void SolarSystemMenu(ProgramState& state);

// The body menu of the function tables, without ALL (rows 7-17, cursor on
// SUN, F1-F10, Esc = QUIT): sets SolarChoice and PlanetNumber and, for a
// body, solar.bodyName ("MERCURY" .. "PLUTO", "SUN", "MOON"); QUIT sets the
// choice "N" and leaves bodyName as it was.
void FunctionBodyMenu(ProgramState& state);

// Computes what SolarChoice names: "N" nothing; "S" the Sun and "M" the Moon
// (each recorded at once, BodyKind 2 or 1); a planet code leaves the place in
// the single-object position and prepares slot count + 1 (single-planet
// name, magnitude 99) without counting it; "Y" the all-bodies run.
void ComputeChoice(ObserverSettings& observer, SolarState& solar, Catalogue& catalogue);

}  // namespace korvelin
