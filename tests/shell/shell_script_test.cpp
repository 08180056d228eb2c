// The shell end to end through the scripted runner: exact screen texts.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/ScriptRun.h"

namespace korvelin {
namespace {

using testing::DataFile;
using testing::FixtureFile;
using testing::RunScript;
using testing::Screen;

const std::string kArrow = "\u2192";  // code 26 as the runner prints it

// Pads by screen cells and not by bytes, because the arrow is one cell but three bytes in UTF-8. A
// row with the arrow and H E L P [F1] has 46 cells in 48 bytes and needs 34 blanks; counting bytes
// would leave it two short. Text that is already wide enough comes back unchanged.
std::string Padded(std::string text, int columns = 80) {
  const int cells = static_cast<int>(Screen::Cells(text).size());
  if (cells < columns) text += std::string(static_cast<std::size_t>(columns - cells), ' ');
  return text;
}

// A menu row: the label from column 35, the arrow in column 32 when on it.
std::string MenuRow(const std::string& label, bool arrow) {
  return Padded(std::string(31, ' ') + (arrow ? kArrow : " ") + "  " + label);
}

// Adds the default catalogue to whatever a test supplies, since start-up ends the run when it
// cannot read ASTRO.DAT.
std::vector<FixtureFile> Files(std::vector<FixtureFile> extra = {}) {
  extra.push_back(DataFile("shell_data", "ASTRO.DAT"));
  return extra;
}

// A fixed moment keeps the runs repeatable; the title stars, for one, change with the minute.
const std::string kClock = "clock 2026-03-14 21:07:30\n";

// In screen order from row 6, two rows apart, so the label for a row is at (row - 6) / 2.
const std::array<const char*, 9> kMainLabels{
    "H E L P [F1]",       "E D I T [F2]",       "F I L E [F3]",
    "P L O T [F4]",       "H O R I Z O N [F5]", "S O L   S Y S T E M [F6]",
    "F U N C T I O N [F7]", "S H E L L [F8]",   "Q U I T [F9]"};
// In screen order from row 7, two rows apart, so the label for a row is at (row - 7) / 2.
const std::array<const char*, 7> kPlotterLabels{
    "H E L P [F1]",       "S E T  U P [F2]",   "W I N D O W [F3]",  "A T L A S [F4]",
    "E C L I P S E [F5]", "P R E C E S S [F6]", "R E T U R N <ESC>"};

// Compares rows 2 to 25 in full. The title row must be blank outside the title, so an error line
// still showing there fails as well. The arrow is accepted on arrowRow alone.
void ExpectMainMenu(const Screen& s, int arrowRow) {
  EXPECT_EQ(s.Row(2), Padded(std::string(22, ' ') + "K    O    R    V    E    L    I    N"));
  for (int row = 3; row <= 25; ++row) {
    const bool item = row >= 6 && row <= 22 && row % 2 == 0;
    EXPECT_EQ(s.Row(row), item ? MenuRow(kMainLabels[(row - 6) / 2], row == arrowRow) : Padded(""))
        << "row " << row << "\n" << s.All();
  }
}

// The same check for the seven plotter items, which stand on odd rows 7 to 19; row 11 takes label
// (11 - 7) / 2 = 2, W I N D O W.
void ExpectPlotterMenu(const Screen& s, int arrowRow) {
  EXPECT_EQ(s.Row(2), Padded(std::string(21, ' ') + "P     L     O     T     T     E     R"));
  for (int row = 3; row <= 25; ++row) {
    const bool item = row >= 7 && row <= 19 && row % 2 == 1;
    EXPECT_EQ(s.Row(row), item ? MenuRow(kPlotterLabels[(row - 7) / 2], row == arrowRow) : Padded(""))
        << "row " << row << "\n" << s.All();
  }
}

TEST(ShellScript, StartUpShowsTheTitleThenThePlotterMenuThenTheMainMenu) {
  // The first dump acts at the one-second hold of the title screen.
  const auto r = RunScript(kClock + "screen\nuntil [PRESS E TO EXPLAIN]\nkeys {ESC}\n"
                                    "until R E T U R N <ESC>\nscreen\nkeys {F7}\nscreen\n"
                                    "keys {ESC}\nscreen\nkeys {ESC}\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // One screen per dump in the script, numbered from 1: the title, the plotter menu before and
  // after F7, then the main menu before and after Esc.
  ASSERT_EQ(r.screens.size(), 5u) << r.out << r.err;
  const Screen& title = r.screen(1);
  EXPECT_EQ(title.Row(2), Padded(std::string(18, ' ') + "K   O   R   V   E   L   I   N      2 . 3 "));
  EXPECT_EQ(title.Row(4), Padded(std::string(30, ' ') + "the astronomy tool"));
  EXPECT_EQ(title.Text(21, 28, 19), "KORVELIN developers");
  EXPECT_EQ(title.Text(22, 28, 4), "2026");
  ExpectPlotterMenu(r.screen(2), 11);
  ExpectPlotterMenu(r.screen(3), 11);  // F7 is beyond the plotter menu
  ExpectMainMenu(r.screen(4), 12);
  ExpectMainMenu(r.screen(5), 12);  // Esc does nothing on the main menu
}

TEST(ShellScript, CapitalPAndSemicolonActLikeDownAndF1) {
  // The third argument is the name the program sees, so the 25-line fixture is served as the main
  // menu's HELP1.DOC.
  auto files = Files({DataFile("shell_data", "HELP25.DOC", "HELP1.DOC")});
  const auto r = RunScript(kClock + "keys {ESC}{ESC}P\nscreen\nkeys ;\nscreen\nquit\n", files);
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // The first Esc leaves the plot window and the second the plotter menu, which puts the arrow on
  // row 12; P then moves it to 14.
  ExpectMainMenu(r.screen(1), 14);
  EXPECT_EQ(r.screen(2).Row(1), Padded("help line 01"));
}

TEST(ShellScript, RecallOfAMissingFileReportsAndReturnsToHelp) {
  // An empty HELP1.DOC: HELP shows one empty screen and redraws the menu.
  // The first dump acts as the message's five seconds begin.
  const auto r = RunScript(kClock + "keys {ESC}{ESC}{F3}{F2}NOFILE{ENTER}\nscreen\nuntil Q U I T\nscreen\n"
                                    "keys {F1}\nscreen\nkeys x\nscreen\nquit\n",
                           Files({{"HELP1.DOC", ""}}));
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Screen& message = r.screen(1);
  EXPECT_EQ(message.Row(8), Padded(std::string(20, ' ') + "F I L E    N O T    F O U N D"));
  for (int row : {1, 2, 7, 9, 25}) EXPECT_EQ(message.Row(row), Padded("")) << row;

  const Screen& menu = r.screen(2);
  // The error text shares row 2 with the title, so the two parts are read separately here and
  // ExpectMainMenu cannot be used until the line has gone.
  EXPECT_EQ(menu.Text(2, 1, 10), " ERROR  53");
  EXPECT_EQ(menu.Text(2, 23, 14), "K    O    R   ");
  // The failed recall puts the arrow on H E L P, not on F I L E where the action began.
  EXPECT_EQ(menu.Row(6), MenuRow(kMainLabels[0], true));
  EXPECT_EQ(r.screen(3).Row(23), Padded(std::string(33, ' ') + "PRESS ANY KEY"));
  ExpectMainMenu(r.screen(4), 6);  // the error line is gone
}

TEST(ShellScript, HelpPagesTwentyLinesAndSplitsFieldsAtCommas) {
  struct Case {
    const char* fixture;
    std::vector<std::vector<std::string>> pages;  // the first rows of each page
  };
  // A page holds 20 rows, so 25 lines make two pages. Exactly 20 lines also make two, the second
  // one empty. In the comma fixture each field takes its own row, and a quoted field keeps its
  // comma.
  const std::vector<Case> cases{
      {"HELP25.DOC", {{"help line 01", "help line 02"}, {"help line 21", "help line 22", "help line 23",
                                                         "help line 24", "help line 25", ""}}},
      {"HELP20.DOC", {{"page line 01", "page line 20"}, {""}}},
      {"HELPCOMMA.DOC", {{"first phrase", "second phrase", "quoted, kept whole",
                          std::string(72, 'X'), ""}}},
  };
  for (const auto& c : cases) {
    std::string script = kClock + "keys {ESC}{ESC}{F1}\n";
    // Each page is dumped and then dismissed with a key; the dump added after the loop catches the
    // menu. Two pages therefore give three screens.
    for (std::size_t p = 0; p < c.pages.size(); ++p) script += "screen\nkeys x\n";
    script += "screen\nquit\n";
    const auto r = RunScript(script, Files({DataFile("shell_data", c.fixture, "HELP1.DOC")}));
    ASSERT_EQ(r.exitStatus, 0) << c.fixture << r.err;
    ASSERT_EQ(r.screens.size(), c.pages.size() + 1) << c.fixture;
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      const Screen& page = r.screen(static_cast<int>(p) + 1);
      const auto& rows = c.pages[p];
      // For this page the case lists only the first and last lines, so they are compared with rows
      // 1 and 20 and not with rows 1 and 2.
      if (std::string(c.fixture) == "HELP20.DOC" && p == 0) {
        EXPECT_EQ(page.Row(1), Padded(rows[0]));
        EXPECT_EQ(page.Row(20), Padded(rows[1]));
      } else {
        for (std::size_t i = 0; i < rows.size(); ++i)
          EXPECT_EQ(page.Row(static_cast<int>(i) + 1), Padded(rows[i])) << c.fixture << " page " << p + 1;
      }
      EXPECT_EQ(page.Row(23), Padded(std::string(33, ' ') + "PRESS ANY KEY")) << c.fixture;
    }
    ExpectMainMenu(r.screen(static_cast<int>(c.pages.size()) + 1), 6);
  }
}

TEST(ShellScript, QuitExitsWithStatusZero) {
  const auto r = RunScript(kClock + "keys {ESC}{ESC}{F9}\nscreen\n", Files());
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // The dump is queued after F9, so a screen here would mean that the script was still being
  // played.
  EXPECT_TRUE(r.screens.empty()) << "the program went on after QUIT";
}

TEST(ShellScript, AnUnreadableDefaultCatalogueEndsTheRunNamingIt) {
  // Cut inside the header: reading it runs past the end of the data.
  const std::string whole = DataFile("shell_data", "ASTRO.DAT").bytes;
  const auto r = RunScript(kClock + "until R E T U R N <ESC>\n", {{"ASTRO.DAT", whole.substr(0, 120)}});
  // The failure must show in the exit status, and the error text must carry both the file name and
  // code 62.
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_NE(r.err.find("ASTRO.DAT"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("62"), std::string::npos) << r.err;
}

TEST(ShellScript, TheTitleStarsAreTheSameWithinAMinute) {
  // The first two clocks share 21:07 and the third is in 21:08, so the first two pictures must
  // match byte for byte and the third must differ.
  const auto a = RunScript("clock 2026-03-14 21:07:02\nraw title.raw\nquit\n", Files());
  const auto b = RunScript("clock 2026-03-14 21:07:57\nraw title.raw\nquit\n", Files());
  const auto c = RunScript("clock 2026-03-14 21:08:02\nraw title.raw\nquit\n", Files());
  ASSERT_EQ(a.exitStatus, 0) << a.err;
  const std::string pixels = a.File("title.raw");
  // One byte for each pixel of a 640 by 350 screen, stored row by row, so pixel (x, y) is at y *
  // 640 + x.
  ASSERT_EQ(pixels.size(), 224000u);
  EXPECT_EQ(pixels[133 * 640 + 30], 0) << "the title stands on black";
  EXPECT_EQ(b.File("title.raw"), pixels);
  EXPECT_NE(c.File("title.raw"), pixels);
}

}  // namespace
}  // namespace korvelin
