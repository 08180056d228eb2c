// The SET UP screen end to end: exact rows of both pages, the refused X
// ranges and headers, and the remembered "more?" answer.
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

std::vector<FixtureFile> Files() {
  return {DataFile("plotter_data", "SKY.DAT"), DataFile("plotter_data", "SKY.DAT", "ASTRO.DAT")};
}

// From start-up to the PLOTTER menu, then SET UP.
const std::string kIntoSetUp =
    "clock 2026-03-14 21:07:30\n"
    "keys {ESC}\n"
    "until R E T U R N <ESC> 10\n"
    "keys {F2}\n";

std::string Enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{ENTER}";
  return keys;
}

// A row as the form leaves it: the question at column 1 (with what was typed
// after it), the current value from `column`.
std::string FormRow(const std::string& question, int column, const std::string& value) {
  std::string row = question;
  row.resize(static_cast<std::size_t>(column - 1), ' ');
  row += value;
  row.resize(80, ' ');
  return row;
}

TEST(PlotSetupScript, EnterEverywhereKeepsEveryValueAndEndsAfterMore) {
  const auto r = RunScript(kIntoSetUp + "keys " + Enters(13) + "\nscreen\nkeys {ENTER}\n"
                                        "until R E T U R N <ESC> 10\nscreen\nkeys {F2}" + Enters(13) +
                               "\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Screen& s = r.screen(1);
  const std::vector<std::pair<int, std::string>> rows{
      {2, FormRow("Xmin", 49, " 135.0")},
      {3, FormRow("Xmax", 49, " 225.0")},
      {4, FormRow("X tic interval", 49, " 10 ")},
      {9, FormRow("Ymin", 49, "   0.0")},
      {10, FormRow("Ymax", 49, "  80.0")},
      {11, FormRow("Y tic interval", 49, " 10 ")},
      {14, FormRow("Realtime Delay (sec)", 49, " 60 ")},
      {15, FormRow("Realtime Inc (1..60 min)", 49, " 10 ")},
      {16, FormRow("color/point", 49, " 7 ")},
      {17, FormRow("color/axis", 49, " 11 ")},
      {18, FormRow("Min. Mag. filter", 49, "-10 ")},
      {19, FormRow("Max. Mag. filter", 49, " 100 ")},
  };
  for (const auto& [row, text] : rows) EXPECT_EQ(s.Row(row), text) << "row " << row << "\n" << s.All();
  for (int row : {1, 5, 6, 7, 8, 12, 13, 21, 22, 24, 25}) EXPECT_EQ(s.Row(row), std::string(80, ' ')) << row;
  // The header field: the first 28 characters of the summary line.
  EXPECT_EQ(s.Text(20, 1, 20), "header              ");
  EXPECT_EQ(s.Text(20, 78, 3), "   ");
  EXPECT_EQ(s.Text(23, 1, 12), "more?       ");
  // Enter at "more?" on the first visit: no second page, the PLOTTER menu.
  EXPECT_EQ(r.screen(2).Text(9, 32, 18), "\u2192  S E T  U P [F2]");
  EXPECT_EQ(r.screen(3).Row(2), s.Row(2));
  EXPECT_EQ(r.screen(3).Row(19), s.Row(19));
  EXPECT_EQ(r.screen(3).Row(20), s.Row(20));
}

TEST(PlotSetupScript, XRangeWiderThan360OrInvertedIsAskedAgain) {
  struct Case {
    const char* xMin;
    const char* xMax;
    bool accepted;
    const char* shownMin;
    const char* shownMax;
  };
  const std::array<Case, 5> cases{{
      {"300", "60", false, " 300.0", "  60.0"},
      {"-30", "30", true, " -30.0", "  30.0"},
      {"0", "360", true, "   0.0", " 360.0"},
      {"-10", "360", false, " -10.0", " 360.0"},
      {"180", "180", true, " 180.0", " 180.0"},
  }};
  for (const Case& c : cases) {
    // After a refusal, Enter keeps the Xmin just typed and Xmax is shown.
    const auto r = RunScript(kIntoSetUp + "keys " + c.xMin + "{ENTER}" + c.xMax +
                                 "{ENTER}\nscreen\nkeys {ENTER}\nscreen\nquit\n",
                             Files());
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const Screen& s = r.screen(1);
    EXPECT_EQ(s.Text(4, 1, 14), c.accepted ? "X tic interval" : "              ")
        << c.xMin << ".." << c.xMax << "\n" << s.All();
    if (!c.accepted) {
      // The refused values are the current values of the next asking.
      EXPECT_EQ(s.Text(2, 49, 6), c.shownMin) << c.xMin;
      EXPECT_EQ(s.Text(2, 1, 20), "Xmin                ");
      EXPECT_EQ(r.screen(2).Text(3, 49, 6), c.shownMax) << c.xMax;
      EXPECT_EQ(r.screen(2).Text(3, 1, 20), "Xmax                ");
    }
  }
}

TEST(PlotSetupScript, HeaderOfMoreThan30CharactersIsRefused) {
  const std::string h30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  const std::string h31 = h30 + "4";
  const auto r = RunScript(kIntoSetUp + "keys " + Enters(12) + h31 + "{ENTER}\nscreen\nkeys " + h30 +
                               "{ENTER}{ENTER}\nuntil R E T U R N <ESC> 10\nkeys {F3}\n"
                               "until [PRESS E TO EXPLAIN] 10\nscreen\nkeys {ESC}{F2}" + Enters(12) +
                               "\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // Refused: asked again, the old header shown as the current value.
  const Screen& again = r.screen(1);
  EXPECT_EQ(again.Text(20, 1, 20), "header              ");
  EXPECT_EQ(again.Text(20, 50, 14), " 3 - 14 - 2026") << again.All();
  EXPECT_EQ(again.Text(23, 1, 5), "     ") << "more? not yet asked";
  // Accepted: the window centres 30 characters from column 25.
  EXPECT_EQ(r.screen(2).Text(1, 1, 80), std::string(24, ' ') + h30 + std::string(26, ' '));
  // The field shows only the first 28 characters.
  EXPECT_EQ(r.screen(3).Text(20, 50, 31), h30.substr(0, 28) + "   ");
}

TEST(PlotSetupScript, MoreYesOpensThePageOfObserverSettingsAndIsRemembered) {
  const auto r = RunScript(kIntoSetUp + "keys " + Enters(13) + "yes{ENTER}\nscreen\n"
                                        "keys 1500{ENTER}13" + Enters(17) +
                               "\nuntil R E T U R N <ESC> 10\nkeys {F2}" + Enters(13) + "\nscreen\n"
                               "keys {ENTER}\nscreen\nkeys " + Enters(18) +
                               "\nuntil R E T U R N <ESC> 10\nkeys {F2}" + Enters(13) + "no{ENTER}\n"
                               "until R E T U R N <ESC> 10\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Screen& page2 = r.screen(1);
  // Cleared, and the first question with the year of the clock.
  EXPECT_EQ(page2.Row(1), FormRow("Year", 49, " 2026 ")) << page2.All();
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(page2.Row(row), std::string(80, ' ')) << row;

  // Next visit: "yes" stands at column 50, and Enter opens page 2 again
  // showing the unchecked values typed before.
  EXPECT_EQ(r.screen(2).Row(23), FormRow("more?", 50, "yes"));
  const Screen& again = r.screen(3);
  EXPECT_EQ(again.Row(1), FormRow("Year", 49, " 1500 ")) << again.All();
  // "no": back to the PLOTTER menu at once.
  EXPECT_EQ(r.screen(4).Text(9, 32, 18), "\u2192  S E T  U P [F2]");
}

TEST(PlotSetupScript, ObserverPageRowsAndLettersGiveZero) {
  const auto r = RunScript(kIntoSetUp + "keys " + Enters(2) + "abc" + Enters(11) + "y{ENTER}" +
                               Enters(18) + "\nuntil R E T U R N <ESC> 10\nkeys {F2}" + Enters(13) +
                               "\nscreen\nkeys {ENTER}" + Enters(17) + "\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Row(4), FormRow("X tic interval", 49, " 0 "));
  // Page 2 as it stands after the last question: every prompt on its row.
  const Screen& s = r.screen(2);
  const std::vector<std::pair<int, std::string>> prompts{
      {1, "Year"},       {2, "Month"},      {3, "Day"},        {5, "TZ"},         {7, "Hour"},
      {8, "Minute"},     {10, "Long. Deg."}, {11, "Long. Min."}, {12, "Long. Sec."}, {13, "Lat. Deg."},
      {14, "Lat. Min."}, {15, "Lat. Sec."},  {17, "ra. hour"},   {18, "ra. min."},   {19, "ra. sec."},
      {21, "dec. deg."}, {22, "dec. min."},  {23, "dec. sec."},
  };
  for (const auto& [row, prompt] : prompts) {
    std::string expected = prompt;
    expected.resize(20, ' ');
    EXPECT_EQ(s.Text(row, 1, 20), expected) << "row " << row;
  }
  // The site from the file: 10 degrees 45 minutes east, 59 degrees 55 minutes north.
  EXPECT_EQ(s.Text(10, 49, 4), " 10 ");
  EXPECT_EQ(s.Text(14, 49, 4), " 55 ");
  EXPECT_EQ(s.Text(5, 49, 4), "-1  ");
}

}  // namespace
}  // namespace korvelin
