/*
 * Moves the catalogue's working coordinates from a standard epoch to a typed year. Precession
 * wraps Run, which refuses horizon coordinates, lets ChooseEpoch pick the rates, turns the typed
 * year into a signed span and hands both to Pass. Pass then rewrites coordX and coordY object by
 * object, showing old and new values as it goes. While the epoch is being chosen,
 * state.menu.menuRow holds the arrow's row.
 */
#include "astro/PrecessionScreen.h"

#include <cstddef>
#include <string>

#include "platform/Console.h"
#include "platform/Keys.h"
#include "state/ProgramState.h"
#include "text/Answers.h"
#include "text/NumberParsing.h"
#include "ui/MenuRows.h"

namespace korvelin {

namespace {

constexpr int k2000Row = 6;
constexpr int k1950Row = 8;
constexpr int kArrowColumn = 45;
constexpr char kLeftArrow = '\x1b';  // character code 27

void Frame(ProgramState& state) {
  state.console.Line(0, 0, 639, 349, state.menu.frameColour, platform::LineShape::kBox);
}

void PutArrow(platform::Console& con, int row, char c) {
  con.Locate(row, kArrowColumn);
  con.PrintLine(std::string(1, c));
}

// The arrow between the two epochs; only Enter leaves, so a stray Esc cannot
// abandon the screen half-way.
const PrecessionRates& ChooseEpoch(ProgramState& state) {
  platform::Console& con = state.console;
  // A reference, so moving the arrow also changes menuRow; the caller must have set it to one of
  // the two epoch rows, since from any other row neither arrow key matches.
  int& row = state.menu.menuRow;
  con.Locate(k2000Row, 32);
  con.PrintLine("EPOCH 2000.0");
  con.Locate(k1950Row, 32);
  con.PrintLine("EPOCH 1950.0");
  PutArrow(con, row, kLeftArrow);
  for (;;) {
    // Nothing on this screen changes by itself: sleep until a key.
    const std::string key = con.PollKey(platform::KeyWait::KeysOnly());
    if (key.empty()) continue;
    const char last = keys::LastCharacter(key);
    if (last == keys::kEnter) break;
    // Down counts only on row 6 and Up only on row 8, so the arrow stops at the ends instead of
    // wrapping; any other key leaves target equal to row.
    const int target = last == keys::kDownScan && row == k2000Row ? k1950Row
                       : last == keys::kUpScan && row == k1950Row ? k2000Row
                                                                  : row;
    if (target != row) {
      PutArrow(con, row, ' ');
      row = target;
      PutArrow(con, row, kLeftArrow);
    }
  }
  return row == k1950Row ? kEpoch1950 : kEpoch2000;
}

void PrintAt(platform::Console& con, int row, int column, float value) {
  con.Locate(row, column);
  con.PrintFormatted("+###.##", static_cast<double>(value));
}

// Shifts are added to what the slots hold now, so a second run starts from the places the first
// one left. An empty catalogue skips the loop.
void Pass(ProgramState& state, const PrecessionRates& rates, float years) {
  platform::Console& con = state.console;
  Catalogue& cat = state.catalogue;
  for (int i = 1; i <= cat.count; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const PrecessionShift shift = PrecessionShiftOf(rates, years, cat.coordX[slot], cat.coordY[slot]);

    // Esc stops before this object: those before it keep their new places.
    if (con.PollKey() == keys::kEscKey) {
      con.ClearScreen();
      con.Locate(12, 32);
      con.PrintLine("ABORT CONVERSION");
      con.Delay(2);
      return;
    }

    // Seconds become hours and degrees. With the 2000 rates, 50 years, RA 0 and Dec 0, the shifts
    // are 153.71 s and 1001.9 arc seconds, or about 0.043 h and 0.278 degrees.
    const float newRa = cat.coordX[slot] + shift.raSeconds / 3600;
    const float newDec = cat.coordY[slot] + shift.decArcSeconds / 3600;
    PrintAt(con, 12, 14, cat.coordX[slot]);
    PrintAt(con, 12, 29, newRa);
    PrintAt(con, 12, 44, cat.coordY[slot]);
    PrintAt(con, 12, 59, newDec);
    // Stored only after both shifts are computed and the old values printed, because both read
    // these slots.
    cat.coordX[slot] = newRa;
    cat.coordY[slot] = newDec;
    con.Locate(3, 39);
    con.PrintNumber(static_cast<float>(i));
  }
}

void Run(ProgramState& state) {
  platform::Console& con = state.console;
  con.ClearScreen();
  // Must precede ChooseEpoch, which starts its arrow here and so offers 2000 by default.
  state.menu.menuRow = k2000Row;
  Frame(state);
  con.Locate(2, 31);
  con.PrintLine("P R E C E S S I O N");

  // The rates apply to right ascension and declination only.
  if (state.catalogue.holdsCelestial == 0) {
    con.Locate(4, 4);
    con.PrintLine("PRECESS REQUIRES CELESTIAL COORDINATES. HORIZON COORDINATES ARE IN MEMORY.");
    con.Delay(5);
    return;
  }

  const PrecessionRates& rates = ChooseEpoch(state);

  con.Locate(12, 10);
  con.PrintLine("ENTER TARGET DATE");
  con.Locate(12, 30);
  const std::string answer = con.InputText(" ");
  if (IsQuit(answer)) return;
  // Not a number (or nothing) reads as year 0; only Q abandons.
  const float years = static_cast<float>(ParseNumber(answer)) - static_cast<float>(rates.epoch);

  con.ClearScreen();
  Frame(state);
  con.Locate(2, 18);
  con.PrintLine("EPOCH " + std::to_string(rates.epoch) + " PRECESSION CONVERSION IN PROGRESS");
  con.Locate(10, 15);
  con.PrintLine("OLD RA");
  con.Locate(10, 30);
  con.PrintLine("NEW RA");
  con.Locate(10, 44);
  con.PrintLine("OLD DEC");
  con.Locate(10, 59);
  con.PrintLine("NEW DEC");
  Pass(state, rates, years);
}

}  // namespace

void Precession(ProgramState& state) {
  Run(state);
  // Set here once, so that refusal, Q, Esc and a full pass all return with the same row.
  state.menu.menuRow = plotter_menu::kPrecess.row;
}

}  // namespace korvelin
