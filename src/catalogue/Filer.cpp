#include "catalogue/Filer.h"

#include <string>

#include "catalogue/CatalogueFile.h"
#include "platform/Console.h"
#include "printing/PrintDialogue.h"
#include "text/Answers.h"
#include "ui/HelpViewer.h"
#include "ui/Menu.h"

namespace korvelin {

namespace {

MenuSpec FilerLayout(const MenuState& menu) {
  return SubMenuLayout("F   I   L   E   R", 32, filer_menu::kItems, menu.frameColour);
}

// Names are used as typed (relative to the current directory); no extension
// is added. A bare name that is not in the current directory is looked for
// in the program's data folder, as start-up finds ASTRO.DAT there: RECALL of
// ASTRO.DAT then brings back the catalogue the run started with. The name
// kept is the one typed, so a SAVE under it writes the current directory.
void Recall(ProgramState& state) {
  platform::Console& con = state.console;
  Catalogue& cat = state.catalogue;
  con.ClearScreen();
  con.Locate(1, 51);
  con.PrintLine(cat.fileName);
  con.Locate(1, 1);
  const std::string answer = con.InputText("FILENAME: ");
  if (!answer.empty()) cat.fileName = answer;
  if (IsQuit(cat.fileName)) return;
  ReadCatalogueFile(state, con.os().FindDataFile(cat.fileName), cat.loadPosition, false);
}

// The answer always becomes the current name, even "q" or nothing, so that
// RECALL offers what was typed here.
void Save(ProgramState& state) {
  platform::Console& con = state.console;
  Catalogue& cat = state.catalogue;
  con.ClearScreen();
  con.Locate(1, 1);
  cat.fileName = con.InputText("FILENAME: ");
  if (IsQuit(cat.fileName)) return;
  WriteCatalogueFile(state, cat.fileName);
}

void Directory(platform::Console& con) {
  con.ClearScreen();
  con.ListDirectory();
  con.Locate(23, 34);
  con.PrintLine("PRESS ANY KEY");
  WaitForAnyKey(con);
}

}  // namespace

void FilerMenu(ProgramState& state) {
  RunSubMenu(state, FilerLayout(state.menu), main_menu::kFile.row, [&state](int chosen) {
    switch (chosen) {
      case filer_menu::kHelp.row:
        state.menu.helpFileName = "HELP4.DOC";
        HelpViewer(state);
        break;
      case filer_menu::kRecall.row:
        Recall(state);
        break;
      case filer_menu::kSave.row:
        Save(state);
        break;
      case filer_menu::kDir.row:
        Directory(state.console);
        break;
      case filer_menu::kPrint.row:
        PrintDialogue(state);
        break;
      case filer_menu::kMerge.row:
        SetMergePoint(state.catalogue);
        break;
      default:
        break;
    }
  });
}

}  // namespace korvelin
