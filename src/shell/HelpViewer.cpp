#include "shell/HelpViewer.h"

namespace korvelin {

void HelpViewer(ProgramState&) {}

}  // namespace korvelin
