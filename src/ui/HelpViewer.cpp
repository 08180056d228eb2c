#include "ui/HelpViewer.h"

#include <cstddef>
#include <string>

#include "platform/Console.h"
#include "ui/Menu.h"

namespace korvelin {

namespace {

constexpr int kLinesPerPage = 20;
constexpr int kMostPages = 3;

// The viewer shows at most 60 fields of at most 255 characters, so the
// start of a file is all it ever needs; the rest is not read (a help file
// that is a device or a huge file costs no more than this).
constexpr std::size_t kMostHelpBytes = std::size_t{1} << 20;

// A string mask of 72 characters: longer lines are cut, shorter ones padded.
const std::string kLineMask = "\\" + std::string(70, ' ') + "\\";

void PressAnyKey(platform::Console& c) {
  c.Locate(23, 34, 0);
  c.PrintText("PRESS ANY KEY");
  WaitForAnyKey(c);
}

}  // namespace

void HelpViewer(ProgramState& state) {
  auto& c = state.console;
  c.ClearScreen();
  c.OpenForInput(c.os().FindDataFile(state.menu.helpFileName), kMostHelpBytes);
  bool open = true;
  for (int page = 1; page <= kMostPages && open; ++page) {
    for (int line = 1; line <= kLinesPerPage; ++line) {
      if (c.AtEndOfFile()) {
        c.CloseFile();
        open = false;
        break;
      }
      // One field is one display line: a line holding commas shows as several.
      c.PrintFormatted(kLineMask, c.ReadTextField());
      c.Newline();
    }
    if (!open) break;
    PressAnyKey(c);
    c.ClearScreen();
  }
  // A file that filled its pages still gets this last, empty screen.
  PressAnyKey(c);
  if (open) c.CloseFile();
}

}  // namespace korvelin
