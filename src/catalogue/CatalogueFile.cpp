#include "catalogue/CatalogueFile.h"

namespace korvelin {

void ReadCatalogueFile(ProgramState&, const std::string&, int, bool) {}
void WriteCatalogueFile(ProgramState&, const std::string&) {}
void ClearCatalogue(ProgramState&) {}
void SetMergePoint(ProgramState& state) { state.catalogue.loadPosition = state.catalogue.count + 1; }

}  // namespace korvelin
