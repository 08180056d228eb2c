#include "catalogue/Editor.h"

#include <cstddef>
#include <string>

#include "astro/Observer.h"
#include "catalogue/CatalogueFile.h"
#include "platform/Console.h"
#include "text/Answers.h"
#include "text/NumberParsing.h"
#include "ui/HelpViewer.h"
#include "ui/Menu.h"

namespace korvelin {

namespace {

// How long a capacity message stays up before the menu covers it, seconds.
constexpr double kMessageSeconds = 2;

MenuSpec EditorLayout(const MenuState& menu) {
  return SubMenuLayout("E   D   I   T   O   R", 29, editor_menu::kItems, menu.frameColour);
}

float AsNumber(const std::string& answer) { return static_cast<float>(ParseNumber(answer)); }

std::size_t At(int slot) { return static_cast<std::size_t>(slot); }

// A typed object: both coordinate pairs receive the typed place.
CatalogueEntry TypedEntry(const std::string& name, float magnitude, float ra, float dec) {
  CatalogueEntry e;
  e.name = StorableName(name);
  e.magnitude = magnitude;
  e.coordX = e.celestialRa = ra;
  e.coordY = e.celestialDec = dec;
  return e;
}

// Typed objects belong to the catalogue's own objects (slots 1 to baseCount);
// the computed bodies after them (baseCount + 1 to count, with the all-bodies
// block at solarBlockStart) are dropped and recomputed by SOL SYSTEM and the
// function tables, which set count back to baseCount. So an insert lands no
// later than baseCount + 1 (Catalogue::Insert) and the bodies move up with
// the block's start. The caller has checked that count is below the capacity.
void InsertTypedObject(Catalogue& catalogue, SolarState& solar, int slot, const CatalogueEntry& entry) {
  const int p = catalogue.Insert(slot, entry);
  if (solar.solarBlockStart >= p) {
    ++solar.solarBlockStart;
    ++solar.moonSlot;
  }
}

// A delete before the block moves the block down with it.
void DeleteEntry(Catalogue& catalogue, SolarState& solar, int slot) {
  catalogue.Delete(slot);
  const int block = solar.solarBlockStart;
  if (block == 0) return;
  if (slot < block) {
    --solar.solarBlockStart;
    --solar.moonSlot;
  } else if (slot < block + kSolarBlockLength) {
    // A block with a gap can no longer be recomputed in place (the real-time
    // step rewrites ten slots from its start): it is no block any more, and
    // its remaining bodies go with the next SOL SYSTEM like any computed one.
    solar.solarBlockStart = 0;
  }
}

// Clears the screen, shows a capacity message centred on row 12 and holds it
// long enough to be read.
void ShowCapacityMessage(platform::Console& con, int column, const char* text, bool hold) {
  con.ClearScreen();
  con.Locate(12, column);
  con.PrintLine(text);
  if (hold) con.Delay(kMessageSeconds);
}

// ENTER (fresh = true) and ADD: one object after another until a quit
// answer or the capacity. An object is stored only once all four answers are
// in, so one broken off half-way is never counted.
void TypeObjects(ProgramState& state, bool fresh) {
  platform::Console& con = state.console;
  Catalogue& cat = state.catalogue;
  con.ClearScreen();
  if (fresh) {
    // The catalogue is typed in afresh: nothing computed is left in it, and
    // every working pair will hold what the prompts ask for.
    cat.count = 0;
    cat.baseCount = 0;
    cat.holdsCelestial = 1;
    state.solar.solarBlockStart = 0;
  } else if (cat.count >= Catalogue::CatalogueCapacity) {
    ShowCapacityMessage(con, 29, "MAXIMUM LIMIT EXCEEDED", true);
    return;
  }
  for (;;) {
    const int row = con.CursorRow();
    con.Locate(1, 50);
    con.PrintText("POINT COUNT ");
    con.PrintNumber(static_cast<float>(cat.count));
    con.Locate(row, 1);

    const std::string name = con.InputText("NAME:      ");
    if (IsQuit(name)) return;
    const std::string magnitude = con.InputText("MAGNITUDE: ");
    if (magnitude == "Y" || magnitude == "y") return;
    const std::string ra = con.InputText("R.A.: ");
    if (IsQuit(ra)) return;
    con.Locate(con.CursorRow() - 1, 30);
    const std::string dec = con.InputText("DEC.: ");

    InsertTypedObject(state.catalogue, state.solar, cat.count + 1,
                      TypedEntry(name, AsNumber(magnitude), AsNumber(ra), AsNumber(dec)));
    if (cat.count >= Catalogue::CatalogueCapacity) {
      ShowCapacityMessage(con, 29, "MAXIMUM LIMIT EXCEEDED", true);
      return;
    }
  }
}

// The insert dialogue of CHANGE for current slot i; returns the slot the
// walk goes on with.
int InsertBefore(ProgramState& state, int i) {
  platform::Console& con = state.console;
  con.ClearScreen();
  if (state.catalogue.count >= Catalogue::CatalogueCapacity) {
    // The walk goes on below the message, so it stays in view.
    ShowCapacityMessage(con, 31, "AT BUFFER CAPACITY", false);
    return i;
  }
  const std::string name = con.InputText(" NAME:      ");
  const float magnitude = AsNumber(con.InputText(" MAGNITUDE: "));
  const std::string ra = con.InputText("", true);
  con.Locate(con.CursorRow() - 1, 30);
  const std::string dec = con.InputText("", true);
  InsertTypedObject(state.catalogue, state.solar, i, TypedEntry(name, magnitude, AsNumber(ra), AsNumber(dec)));
  return i + 1;  // the entry that was current
}

enum class Walk { kGoOn, kEnd };

// One number edited in place: an empty answer keeps it, Q ends CHANGE.
Walk EditNumber(platform::Console& con, float& value, float* celestial) {
  const std::string answer = con.InputText("");
  if (IsQuit(answer)) return Walk::kEnd;
  if (answer.empty()) return Walk::kGoOn;
  value = AsNumber(answer);
  if (celestial) *celestial = value;
  return Walk::kGoOn;
}

// CHANGE: the walk over every slot, three lines shown and three edited for
// each; the name answers ADD, DEL and FIND insert, delete and search.
void ChangeCatalogue(ProgramState& state) {
  platform::Console& con = state.console;
  Catalogue& cat = state.catalogue;
  con.ClearScreen();
  int i = 1;
  while (i <= cat.count) {
    // The entry as held.
    con.PrintLine(" " + cat.name[At(i)].str());
    con.PrintFormatted("+##.##", cat.magnitude[At(i)]);
    con.Newline();
    con.PrintFormatted("+###.##", cat.coordX[At(i)]);
    con.Locate(con.CursorRow(), 30);
    con.PrintFormatted("+###.##", cat.coordY[At(i)]);
    con.Newline();

    // Name, typed over a copy of itself.
    con.PrintLine(" " + cat.name[At(i)].str());
    con.Locate(con.CursorRow() - 1, 2);
    const std::string name = con.InputText("");
    if (IsQuit(name)) return;
    if (name == "ADD" || name == "add") {
      i = InsertBefore(state, i);
      continue;
    }
    if (name == "DEL" || name == "del") {
      con.ClearScreen();
      DeleteEntry(state.catalogue, state.solar, i);
      continue;
    }
    if (name == "FIND" || name == "find") {
      con.ClearScreen();
      con.Locate(1, 1);
      i = cat.Find(con.InputText("FIND: "), FindFrom::kFirst);
      if (i == 0) return;
      continue;
    }
    if (!name.empty()) cat.name[At(i)] = StorableName(name);

    // Magnitude.
    con.PrintFormatted("+##.##", cat.magnitude[At(i)]);
    con.Newline();
    con.Locate(con.CursorRow() - 1, 2);
    if (EditNumber(con, cat.magnitude[At(i)], nullptr) == Walk::kEnd) return;

    // Coordinates: the celestial copy follows the working pair only while the
    // working pair is celestial; an azimuth or altitude typed over a horizon
    // pair must not become the right ascension the next conversion reads.
    const bool celestial = cat.holdsCelestial != 0;
    con.PrintFormatted("+###.##", cat.coordX[At(i)]);
    con.Locate(con.CursorRow(), 30);
    con.PrintFormatted("+###.##", cat.coordY[At(i)]);
    con.Newline();
    con.Locate(con.CursorRow() - 1, 1);
    if (EditNumber(con, cat.coordX[At(i)], celestial ? &cat.celestialRa[At(i)] : nullptr) == Walk::kEnd)
      return;
    con.Locate(con.CursorRow() - 1, 30);
    if (EditNumber(con, cat.coordY[At(i)], celestial ? &cat.celestialDec[At(i)] : nullptr) == Walk::kEnd)
      return;
    ++i;
  }
}

}  // namespace

void EditorMenu(ProgramState& state) {
  RunSubMenu(state, EditorLayout(state.menu), main_menu::kEdit.row, [&state](int chosen) {
    switch (chosen) {
      case editor_menu::kHelp.row:
        state.menu.helpFileName = "HELP3.DOC";
        HelpViewer(state);
        break;
      case editor_menu::kTime.row:
        SetFromClock(state);
        break;
      case editor_menu::kEnter.row:
        TypeObjects(state, true);
        break;
      case editor_menu::kAdd.row:
        TypeObjects(state, false);
        break;
      case editor_menu::kChange.row:
        ChangeCatalogue(state);
        break;
      case editor_menu::kClear.row:
        ClearCatalogue(state.catalogue, state.plotList, state.solar);
        break;
      default:
        break;
    }
  });
}

}  // namespace korvelin
