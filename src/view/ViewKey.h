// A line of a chart view's key table: the key, what it does and its line on
// the view's key help. Each view lists its keys once, in the order its key
// help shows them, so a key added to a view is one line of its table.
#pragma once

#include <string_view>

#include "state/ProgramState.h"

namespace korvelin {

struct ChartView;

// What a key asks of the view's redraw cycle.
enum class KeyResult {
  kStay,           // the key loop goes on (a real-time step that is due comes first)
  kStartRealtime,  // real time starts, unless a step that was due has just been run
  kRedraw,         // the redraw point: the list drawn anew over the screen as it stands
  kRestart,        // the view set up afresh (the plot window's reset point, the atlas's opening)
  kLeave,          // back to the PLOTTER menu
};

using KeyAction = KeyResult (*)(ProgramState& state, const ChartView& view);

struct ViewKey {
  // The last characters of the key texts that choose it (keys::LastCharacter):
  // a letter in both cases, or one character twice.
  char key;
  char alsoKey;
  KeyAction action;
  std::string_view help;   // its line on the key help; empty for a key the help leaves out
  bool gapBefore = false;  // the key help leaves an empty line before it
};

}  // namespace korvelin
