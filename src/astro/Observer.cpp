#include "astro/Observer.h"

namespace korvelin {

void ObserverForm(ProgramState&) {}
void SetFromClock(ProgramState&) {}
void BuildSummaryLine(ProgramState&) {}

}  // namespace korvelin
