#include "catalogue/Filer.h"

namespace korvelin {

void FilerMenu(ProgramState&) {}

}  // namespace korvelin
