// The catalogue editor: the EDITOR menu with HELP, TIME, ENTER, ADD, CHANGE
// (with insert, delete and find) and CLEAR.
#pragma once

#include <string>
#include <string_view>

#include "state/ProgramState.h"

namespace korvelin {

// Shows the EDITOR menu until RETURN (Esc), which leaves menuRow = 8 (the
// "E D I T [F2]" row of the main menu). The caller sets menuRow to the row
// the arrow starts on.
void EditorMenu(ProgramState& state);

// One object as the editor takes it from the keyboard: right ascension in
// decimal hours, declination in degrees, visual magnitude.
struct TypedObject {
  std::string name;
  float magnitude = 0;
  float ra = 0;
  float dec = 0;
};

// Stores a typed object among the catalogue's own objects, at slot
// baseCount + 1 or at `slot` when that is lower, moving every later entry
// (computed bodies included) one slot up. Both coordinate pairs receive the
// typed place. The caller has checked that count is below the capacity.
// Returns the slot used.
int InsertTypedObject(ProgramState& state, int slot, const TypedObject& object);

// Removes the entry in `slot` (1 to count), moving the later entries one
// slot down; the former last slot keeps its copy outside the catalogue.
void DeleteEntry(ProgramState& state, int slot);

// The first slot from 1 to count whose name begins with the upper-case form
// of `answer` (compared with the name as stored); 0 when there is none. An
// empty answer matches slot 1.
int FindEntry(const Catalogue& catalogue, std::string_view answer);

}  // namespace korvelin
