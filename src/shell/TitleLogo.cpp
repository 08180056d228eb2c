#include "shell/TitleLogo.h"

namespace korvelin {

void TitleLogo(ProgramState&) {}

}  // namespace korvelin
