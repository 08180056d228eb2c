#include "astro/Conversion.h"

#include "shell/ProgramState.h"

namespace korvelin {

void HorizonConversion(ProgramState&) {}
void ConvertNow(ProgramState&) {}
void ConvertCatalogue(ProgramState&, bool) {}

}  // namespace korvelin
