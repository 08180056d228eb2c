#include "printing/PrintDialogue.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "model/printing/PrintedText.h"
#include "printing/PrintPlot.h"
#include "printing/detail/PrinterCodes.h"
#include "text/Answers.h"
#include "ui/TitleLogo.h"

namespace korvelin {

namespace {

using namespace printing;

constexpr int kLinesPerPage = 50;

bool StartsWith(const std::string& answer, char upper) {
  return !answer.empty() && (answer.front() == upper || answer.front() == upper + ('a' - 'A'));
}

void SendListingHeading(platform::Console& con) {
  std::string line = "DESCRIPTION";
  line += kTab;
  line += "X VALUE";
  line += kTab;
  line += "Y VALUE";
  line += kTab;
  line += "MAGNITUDE";
  con.PrinterText(line);
  con.PrinterNewline();
}

// Underlined, enlarged title with the time and date of printing, then the
// tab stops the rows are laid out by (columns 5, 35, 45 and 55).
void SendTitleBlock(platform::Console& con) {
  con.PrinterText({"\x1b-\x01", 3});
  con.PrinterNewline();
  con.PrinterText(std::string{kEscape, kShiftOut} + "KORVELIN   LISTING  " + con.TimeText() + "  " +
                  con.DateText());
  con.PrinterNewline();
  con.PrinterText({"\x1b-\x00", 3});
  con.PrinterNewline();
  con.PrinterText({"\x1b" "D\x05\x23\x2d\x37\x00", 7});
  con.PrinterNewline();
}

void SendRow(platform::Console& con, std::string_view name, float x, float y, float magnitude) {
  std::string line;
  line += kTab;
  line += name;
  line += kTab;
  line += PrintedNumberText(x);
  line += kTab;
  line += PrintedNumberText(y);
  line += kTab;
  line += PrintedNumberText(magnitude);
  con.PrinterText(line);
  con.PrinterNewline();
}

// The listing proper, from the title block to the last row; false when the
// user quit with Q (the line is then cancelled, the page still to eject).
bool PrintListing(ProgramState& state, bool windowOnly) {
  platform::Console& con = state.console;
  SendTitleBlock(con);
  ShowWorking(con, static_cast<int>(std::lround(state.plot.axisColour)));
  ShowQuitHint(con);

  con.PrinterText(std::string(1, kShiftIn));
  con.PrinterNewline();
  con.PrinterText(state.catalogue.summaryLine);
  con.PrinterNewline();
  con.PrinterNewline();
  SendListingHeading(con);

  const Catalogue& cat = state.catalogue;
  const PlotList& list = state.plotList;
  const int rows = windowOnly ? list.plotCount : cat.count;
  int lineCounter = 0;
  for (int i = 1; i <= rows; ++i) {
    if (IsQuit(con.PollKey())) {
      SendCancel(con);
      return false;
    }
    const auto slot = static_cast<std::size_t>(i);
    if (windowOnly) {
      SendRow(con, list.name[slot].view(), list.xValue[slot], list.yValue[slot], list.magnitude[slot]);
    } else {
      SendRow(con, cat.name[slot].view(), cat.coordX[slot], cat.coordY[slot], cat.magnitude[slot]);
    }
    // The first page also holds the title block, so later pages take one
    // object line less: the count restarts at 1, not 0.
    if (++lineCounter == kLinesPerPage) {
      lineCounter = 1;
      SendFormFeed(con);
      SendListingHeading(con);
    }
  }
  return true;
}

}  // namespace

void PrintDialogue(ProgramState& state) {
  platform::Console& con = state.console;
  con.ClearScreen();
  // Only a deliberate no stops: Enter alone prints.
  if (StartsWith(con.InputText("ARE YOU SURE (Y/N)     "), 'N')) return;
  const bool map = StartsWith(con.InputText("CELESTIAL MAP (Y/N)    "), 'Y');
  // From here on every path prints, and all of it is one printer job: it is
  // closed below, or by the error recovery when an error cuts it short. A
  // printer that cannot be opened fails here, before anything is printed.
  con.BeginPrintout();
  if (map) {
    PrintPlot(state);
  } else {
    con.PrinterText({"\x1b" "2", 2});
    con.PrinterNewline();
    const bool windowOnly = StartsWith(con.InputText("WINDOW DATA ONLY (Y/N) "), 'Y');
    con.ClearScreen();
    TitleLogo(state.console);
    PrintListing(state, windowOnly);
  }
  SendFormFeed(con);
  // Closed now rather than at the end of the run, so a printer fault is
  // reported as a failure of this printout and never lost.
  con.EndPrintout();
}

}  // namespace korvelin
