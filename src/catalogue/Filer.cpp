#include "catalogue/Filer.h"

#include <string>

#include "catalogue/CatalogueFile.h"
#include "printing/Printing.h"
#include "ui/HelpViewer.h"
#include "ui/Menu.h"

namespace korvelin {

namespace {

// Menu rows of the filer items.
constexpr int kHelpRow = 7;
constexpr int kRecallRow = 9;
constexpr int kSaveRow = 11;
constexpr int kDirRow = 13;
constexpr int kPrintRow = 15;
constexpr int kMergeRow = 17;
constexpr int kReturnRow = 19;
constexpr int kMainMenuFileRow = 10;  // "F I L E [F3]" on the main menu

MenuSpec FilerLayout(const ProgramState& state) {
  return SubMenuLayout("F   I   L   E   R", 32,
                       {"H E L P [F1]", "R E C A L L [F2]", "S A V E [F3]", "D I R [F4]",
                        "P R I N T [F5]", "M E R G E [F6]", "R E T U R N <ESC>"},
                       state.menu.frameColour);
}

bool IsQuit(const std::string& name) { return name == "Q" || name == "q"; }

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

void Directory(ProgramState& state) {
  platform::Console& con = state.console;
  con.ClearScreen();
  con.ListDirectory();
  con.Locate(23, 34);
  con.PrintLine("PRESS ANY KEY");
  while (con.PollKey().empty()) {
  }
}

}  // namespace

void FilerMenu(ProgramState& state) {
  const MenuSpec layout = FilerLayout(state);
  for (;;) {
    MenuScreen(state, layout);
    const int chosen = state.menu.menuRow;
    switch (chosen) {
      case kHelpRow:
        state.menu.helpFileName = "HELP4.DOC";
        HelpViewer(state);
        break;
      case kRecallRow:
        Recall(state);
        break;
      case kSaveRow:
        Save(state);
        break;
      case kDirRow:
        Directory(state);
        break;
      case kPrintRow:
        PrintDialogue(state);
        break;
      case kMergeRow:
        SetMergePoint(state);
        break;
      case kReturnRow:
        state.menu.menuRow = kMainMenuFileRow;
        return;
      default:
        break;
    }
    // The menu comes back with the arrow on the item just used, whatever
    // row a sub-screen left in the shared menuRow.
    state.menu.menuRow = chosen;
  }
}

}  // namespace korvelin
