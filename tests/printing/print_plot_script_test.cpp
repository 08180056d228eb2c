// The printed character map and the printer faults, end to end through the
// scripted runner: the exact bytes of the printer file.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "printing/PrintPlot.h"
#include "PrintingFixtures.h"

namespace korvelin {
namespace {

using testing::RunScript;
using testing::ScriptResult;
using namespace printing_fixtures;

const std::string kPrefix = "      |";
const std::string kRowEnd = "\r\n\x1b\x18";
const std::string kEnd = "\x1b\x92\r\n" + kFormFeed;

// Recalls `file`, opens the plot window on its view (which fills the plot
// list), goes back to the filer and prints the map.
std::string PrintMapOf(const std::string& file, const std::string& afterPrint = "") {
  return RecallIntoFiler(file) +
         "keys {ESC}{F4}\nuntil R E T U R N <ESC> 10\nkeys {F3}\nuntil [PRESS E TO EXPLAIN] 10\n"
         "keys {ESC}{ESC}{F3}\nuntil P R I N T [F5] 10\n" +
         Print("{ENTER}Y{ENTER}" + afterPrint) + "quit\n";
}

// The map part of the printout: from the line after the summary line (whose
// text comes from the observer settings) to the end.
std::string AfterSummary(const std::string& printed) {
  EXPECT_EQ(printed.substr(0, 34), "       3 - 15 - 2024     21 :  30 ") << printed.substr(0, 80);
  const auto end = printed.find(kCrLf);
  return end == std::string::npos ? printed : printed.substr(end + 2);
}

const std::string kMapStart = "\r\n\r\n\x0f\r\n\x1b\x33\x05\r\n";

std::string MapFoot(const std::string& yMin, const std::string& xMin, const std::string& xMax) {
  return "      \xc8" + std::string(130, '\xcd') + kCrLf + yMin + kCrLf + kCrLf + kCrLf + kCrLf + kCrLf +
         "     " + xMin + std::string(122, ' ') + xMax + kCrLf;
}

// A view 60 wide (2 columns per unit) and 30 high (6 rows per unit). Rows
// counted from 0 at the top, row k holding 30 - (k+1)/6 <= y < 30 - k/6.
const std::vector<std::string> kMapObjects = {
    "101,20.05,1.9,\"A\"",  // row 59: 8 blanks after the prefix, lower half block
    "103,20.05,2,\"B\"",    // row 59: 4 blanks more, "O"
    "160,29.9,99,\"C\"",    // row 0 at xMax: 126 blanks, a computed body's dot
    "100,10.12,3.5,\"G\"",  // row 119 at xMin: 6 blanks, "o"
    "100,10.1,5.5,\"E\"",   // row 119 at the same X: the run is kept at 1 blank, bullet
    "130,30,4,\"H\"",       // exactly yMax: above the first row, never printed
    // 29.5 is exactly the boundary 30 - 3/6, but the boundaries are lowered
    // in single precision and there the third one lies just above it: row 3.
    "130,29.5,3,\"J\"",     // row 3: 66 blanks, "o"
    "120,15.05,4,\"I\"",    // row 89: 46 blanks, small square
    "130,5.05,7,\"F\"",     // row 149, the last row: 66 blanks, middle dot
};

TEST(PrintPlotScript, RunsOfBlanksAndSymbolsRowByRow) {
  const ScriptResult run =
      RunScript(PrintMapOf("MAP.DAT"), {{"MAP.DAT", CatalogueFile("MAP", kMapObjects, "100,160", "0,30")}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  std::array<std::string, 150> rows;
  rows[0] = std::string(126, ' ') + "\xfa";
  rows[3] = std::string(66, ' ') + "o";
  rows[59] = std::string(8, ' ') + "\xdc" + std::string(4, ' ') + "O";
  rows[89] = std::string(46, ' ') + "\xfe";
  rows[119] = std::string(6, ' ') + "o" + " " + "\xf9";
  rows[149] = std::string(66, ' ') + "\xfa";
  std::string expected = kMapStart + " 30.0\r\n";
  for (const auto& r : rows) expected += kPrefix + r + kRowEnd;
  // Down to yMin: floor(6 x 5.05) = 30 empty lines.
  for (int k = 0; k < 30; ++k) expected += kPrefix + kCrLf;
  expected += MapFoot("  0.0", "100.0", "160.0") + kEnd;
  EXPECT_EQ(AfterSummary(run.File("PRINTER.OUT")), expected);
}

// An empty list: 180 prefix lines (the full height), the border and labels.
TEST(PrintPlotScript, EmptyListPrintsTheFrameAlone) {
  const ScriptResult run =
      RunScript(PrintMapOf("MAP.DAT"), {{"MAP.DAT", CatalogueFile("MAP", kMapObjects, "0,54", "-10,20")}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  std::string expected = kMapStart + " 20.0\r\n";
  for (int k = 0; k < 180; ++k) expected += kPrefix + kCrLf;
  expected += MapFoot("-10.0", "  0.0", " 54.0") + kEnd;
  EXPECT_EQ(AfterSummary(run.File("PRINTER.OUT")), expected);
}

// q after the first rows: CAN and CR LF end the map, then the end sequence
// and the page eject; no border follows.
TEST(PrintPlotScript, QuitEndsTheMapAfterTheCurrentRow) {
  const ScriptResult run = RunScript(PrintMapOf("MAP.DAT", "\nwait 0.5\nkeys q"),
                                     {{"MAP.DAT", CatalogueFile("MAP", kMapObjects, "100,160", "0,30")}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::string map = AfterSummary(run.File("PRINTER.OUT"));
  const std::string tail = kRowEnd + "\x18\r\n" + kEnd;
  ASSERT_GT(map.size(), tail.size());
  EXPECT_EQ(map.substr(map.size() - tail.size()), tail) << map;
  EXPECT_EQ(map.find('\xc8'), std::string::npos) << "no border after q";
  EXPECT_NE(map.find(kPrefix + std::string(126, ' ') + "\xfa" + kRowEnd), std::string::npos) << "first row sent";
}

// Views wider or taller than 60 units are refused: only the end sequence and
// the form feed reach the printer. Equal limits are a division by zero.
TEST(PrintPlotScript, RangeRefusalAndEqualLimits) {
  for (const auto& [x, y] : std::array<std::pair<const char*, const char*>, 2>{{{"100,161", "0,30"}, {"100,150", "0,61"}}}) {
    const ScriptResult run = RunScript(RecallIntoFiler("MAP.DAT") + Print("{ENTER}y{ENTER}") + "quit\n",
                                       {{"MAP.DAT", CatalogueFile("MAP", kMapObjects, x, y)}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.File("PRINTER.OUT"), kEnd) << x << " by " << y;
  }
  // The refusal is still on the screen when the program next waits (the
  // filer menu would otherwise replace it at once), and it waits two seconds.
  const ScriptResult held = RunScript(RecallIntoFiler("MAP.DAT") + "keys {F5}{ENTER}y{ENTER}\n"
                                          "until REDUCE RANGE 10\nscreen\nquit\n",
                                      {{"MAP.DAT", CatalogueFile("MAP", kMapObjects, "100,161", "0,30")}});
  ASSERT_EQ(held.exitStatus, 0) << held.err;
  EXPECT_EQ(held.screen(1).Row(1).substr(0, 34), "REDUCE RANGE OF PLOT AND TRY AGAIN") << held.screen(1).All();
  testing::Rig rig;
  rig.state.plot.xMin = 135, rig.state.plot.xMax = 225;
  rig.backend.Snap();
  PrintPlot(rig.state);
  ASSERT_EQ(rig.backend.delays, (std::vector<int>{36}));
  ASSERT_EQ(rig.backend.snapshots.size(), 1u);
  EXPECT_EQ(rig.backend.snapshots[0][0].substr(0, 34), "REDUCE RANGE OF PLOT AND TRY AGAIN");
  const ScriptResult run = RunScript(RecallIntoFiler("MAP.DAT") + "keys {F5}{ENTER}y{ENTER}\n"
                                         "until D I V I D E 10\nscreen\nuntil Q U I T [F9] 30\nscreen\nquit\n",
                                     {{"MAP.DAT", CatalogueFile("MAP", kMapObjects, "100,100", "0,30")}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(8, 21, 28), " D I V I D E   B Y   Z E R O") << run.screen(1).All();
  EXPECT_EQ(run.screen(2).Text(2, 2, 9), "ERROR  11") << run.screen(2).All();
}

// WINDOW DATA ONLY lists the plot list (what the window showed, in its
// order) instead of the catalogue.
TEST(PrintPlotScript, WindowDataListsThePlotList) {
  std::vector<std::string> objects = {"50,10,3,\"OUTSIDE\"", "120,15.05,4,\"I\"", "101,20.05,1.9,\"A\""};
  const std::string script = RecallIntoFiler("MAP.DAT") +
                             "keys {ESC}{F4}\nuntil R E T U R N <ESC> 10\nkeys {F3}\n"
                             "until [PRESS E TO EXPLAIN] 10\nkeys {ESC}{ESC}{F3}\nuntil P R I N T [F5] 10\n" +
                             Print("{ENTER}{ENTER}Yes{ENTER}") + "quit\n";
  const ScriptResult run = RunScript(script, {{"MAP.DAT", CatalogueFile("MAP", objects, "100,160", "0,30")}});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const std::string rows = kHeading + "\tI\t 120 \t 15.05 \t 4 \r\n\tA\t 101 \t 20.04 \t 1.89 \r\n" + kFormFeed;
  const std::string printed = run.File("PRINTER.OUT");
  ASSERT_GE(printed.size(), rows.size());
  EXPECT_EQ(printed.substr(printed.size() - rows.size()), rows);
}

// A printer that cannot be written is a device error of the error recovery:
// its message, then the main menu with the code. A destination that cannot
// be opened fails as the printout begins, a full one with the listing's first
// bytes (sent before the last question); a print command's failure is known
// when its job ends. A command that never ends is killed after the printer's
// time-out instead of holding the program.
TEST(PrintPlotScript, PrinterFaultsAreDeviceErrors) {
  struct Case {
    const char* destination;
    const char* answers;
    const char* message;
    const char* code;
  };
  const std::array<Case, 8> cases{{
      {"no-such-folder/LPT1.PRN", "{ENTER}{ENTER}", "D E V I C E    U N A V A I L A B L E", " 68"},
      {"no-such-folder/LPT1.PRN", "{ENTER}Y{ENTER}", "D E V I C E    U N A V A I L A B L E", " 68"},
      {"/dev/full", "{ENTER}{ENTER}", "D E V I C E     I/O    E R R O R", " 57"},
      {"|exit 3", "{ENTER}{ENTER}{ENTER}", "D E V I C E    F A U L T", " 25"},
      {"|cat > /dev/null; exit 3", "{ENTER}Y{ENTER}", "D E V I C E    F A U L T", " 25"},
      {"|no-such-printer-command", "{ENTER}{ENTER}{ENTER}", "D E V I C E    U N A V A I L A B L E", " 68"},
      {"|sleep 1000", "{ENTER}{ENTER}{ENTER}", "D E V I C E    T I M E O U T", " 24"},
      {"|sleep 1000", "{ENTER}Y{ENTER}", "D E V I C E    T I M E O U T", " 24"},
  }};
  for (const Case& c : cases) {
    const ScriptResult run = RunScript(RecallIntoFiler("LIST.DAT") + "keys {F5}" + c.answers +
                                           "\nuntil D E V I C E 30\nscreen\nuntil Q U I T [F9] 30\nscreen\nquit\n",
                                       {{"LIST.DAT", CatalogueFile("L", {"1,2,3,\"A\""}, "100,150", "0,30")}},
                                       c.destination);
    ASSERT_EQ(run.exitStatus, 0) << c.destination << " " << c.answers << ": " << run.err;
    const std::string message = c.message;
    EXPECT_EQ(run.screen(1).Text(8, 21, static_cast<int>(message.size())), message) << run.screen(1).All();
    EXPECT_EQ(run.screen(2).Text(2, 2, 9), std::string("ERROR ") + c.code) << run.screen(2).All();
  }
}

}  // namespace
}  // namespace korvelin
