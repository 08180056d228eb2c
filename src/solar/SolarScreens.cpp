#include "solar/SolarScreens.h"

#include "shell/ProgramState.h"

namespace korvelin {

void RunSolarSystem(ProgramState&) {}
void SolarSystemMenu(ProgramState&) {}
void FunctionBodyMenu(ProgramState&) {}
void ComputeChoice(ProgramState&) {}
void StoreConvertedObject(ProgramState&) {}
void ShowSingleResult(ProgramState&) {}

}  // namespace korvelin
