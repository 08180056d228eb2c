// The observer form and the clock setting.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// How the observer form ended.
enum class FormEnd {
  kQuit,         // Q at the first question: nothing asked, nothing changed
  kMomentTaken,  // the solar-system form: the moment asked (or defaulted), the site not
  kDone,         // the whole form: moment, site and (unless from the library) the object
};

// Asks for the observer settings (HORIZON, or SOL SYSTEM when
// menu.formForSolarSystem is 1) and changes them in place. The solar-system
// form stops after the moment: its caller goes on to the body menu.
FormEnd ObserverForm(ProgramState& state);

// Observer date and time from the computer clock, seconds dropped.
void SetFromClock(ProgramState& state);

}  // namespace korvelin
