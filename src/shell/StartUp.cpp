#include "shell/StartUp.h"

namespace korvelin {

void StartUp(ProgramState&) {}

}  // namespace korvelin
