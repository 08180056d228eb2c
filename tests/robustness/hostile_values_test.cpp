// Absurd dates, time zones and steps typed into the forms or saved in the
// default catalogue, through the real runner: the program answers each with
// an error and the main menu (or, at start-up, a message and exit status 3)
// and never hangs. ctest gives these tests a time-out of their own, and a run
// still going after a minute is killed and fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MeasuredRun.h"

namespace korvelin {
namespace {

using testing::DataFile;
using testing::FixtureFile;
using testing::RunScriptMeasured;
using testing::ScriptResult;

constexpr int kLimitSeconds = 60;

std::vector<FixtureFile> Sky() { return {DataFile("plotter_data", "SKY.DAT", "ASTRO.DAT")}; }

const std::string kToPlotter = "clock 2026-03-14 21:07:30\nkeys {ESC}\nuntil R E T U R N <ESC> 10\n";

std::string Enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{ENTER}";
  return keys;
}

// SET UP with the second page: year, month and time zone typed (empty keeps
// the value), then the plot window and T.
std::string SetUpThenRealTime(const std::string& year, const std::string& month, const std::string& zone) {
  return kToPlotter + "keys {F2}" + Enters(13) + "Y{ENTER}" + year + "{ENTER}" + month + "{ENTER}{ENTER}" +
         zone + "{ENTER}" + Enters(14) + "\nuntil R E T U R N <ESC> 10\nkeys {F3}\n" +
         "until [PRESS E TO EXPLAIN] 10\nkeys T\n";
}

std::string Eclipse(const std::string& year, const std::string& month) {
  return kToPlotter + "keys {F5}" + year + "{ENTER}" + month + "{ENTER}{ENTER}{ENTER}\n";
}

ScriptResult Checked(const testing::MeasuredResult& m) {
  EXPECT_NE(m.run.exitStatus, -1) << "still running after " << kLimitSeconds << " s";
  return m.run;
}

TEST(HostileValues, EachEndsWithItsErrorAndTheMainMenu) {
  struct Case {
    const char* what;
    std::string script;
    const char* message;
    const char* code;
  };
  const std::vector<Case> cases{
      {"SET UP year 3E7, then T", SetUpThenRealTime("3E7", "", ""), "O V E R F L O W", "  6"},
      {"SET UP time zone 1E+13, then T", SetUpThenRealTime("", "", "1E+13"), "O V E R F L O W", "  6"},
      {"SET UP month 14, then T", SetUpThenRealTime("", "14", ""), "T O O    M A N Y    P O I N T S", "  9"},
      {"SET UP month -1, then T", SetUpThenRealTime("", "-1", ""), "T O O    M A N Y    P O I N T S", "  9"},
      {"ECLIPSE year 1E+8", Eclipse("1E+8", "1"), "O V E R F L O W", "  6"},
      {"ECLIPSE year 47483649", Eclipse("47483649", "1"), "O V E R F L O W", "  6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScriptResult r = Checked(RunScriptMeasured(
        c.script + "until " + c.message + " 30\nscreen\nuntil Q U I T [F9] 30\nscreen\nquit\n", Sky(), "PRINTER.OUT",
        kLimitSeconds));
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    ASSERT_EQ(r.screens.size(), 2u) << r.out;
    EXPECT_EQ(r.screen(1).Text(8, 21, 40).substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(r.screen(2).Text(2, 2, 9), std::string("ERROR ") + c.code) << r.screen(2).All();
    EXPECT_EQ(r.screen(2).Text(6, 32, 1), "\u2192") << "the arrow on H E L P";
  }
}

// 3000 steps of -2183649 days carry the date to day -6.5E9, where the Sun's
// whole turns are millions a step: the table still runs to its end.
TEST(HostileValues, AFunctionTableFarBeforeTheEpochRunsToItsEnd) {
  const ScriptResult r = Checked(RunScriptMeasured(
      "clock 2026-03-14 21:07:30\nkeys {ESC}{ESC}\nuntil Q U I T [F9] 10\n"
      "keys {F7}N{ENTER}{ENTER}D{ENTER}-2183649{ENTER}{ENTER}3000{ENTER}{F9}\nuntil Q U I T [F9] 60\n"
      "screen\nkeys {F3}{F3}OUT.DAT{ENTER}\nwait 1\nquit\n",
      Sky(), "PRINTER.OUT", kLimitSeconds));
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Text(2, 2, 5), "     ") << r.screen(1).All();
  EXPECT_EQ(r.screen(1).Text(18, 32, 1), "\u2192") << "back on F U N C T I O N";
  // The 21 objects of the file and one SUN per step.
  const std::string saved = r.File("OUT.DAT");
  std::size_t suns = 0;
  for (std::size_t at = 0; (at = saved.find(",\"SUN\"", at)) != std::string::npos; ++at) ++suns;
  EXPECT_EQ(suns, 3000u + 1u) << "3000 steps and the SUN object of the file";
}

// A time zone the forms never accept, saved in the default catalogue: every
// start would fail the same way before a menu is shown.
TEST(HostileValues, ADefaultCatalogueWithTimeZone1E12EndsWithAMessage) {
  std::string bytes = DataFile("plotter_data", "SKY.DAT").bytes;
  bytes.replace(bytes.find("2024,6,21,-1,"), 13, "2024,6,21,1E+12,");
  const ScriptResult r = Checked(RunScriptMeasured("clock 2026-03-14 21:07:30\nwait 5\nscreen\nquit\n",
                                                    {{"ASTRO.DAT", bytes}}, "PRINTER.OUT", kLimitSeconds));
  EXPECT_EQ(r.exitStatus, 3) << r.out;
  EXPECT_NE(r.err.find("time zone 1E+12"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("ASTRO.DAT"), std::string::npos) << r.err;
}

// Year 1E+39 is infinite in single precision: every place of the search is
// NaN, shown as such, and no day is flagged.
TEST(HostileValues, AnInfiniteYearShowsNaNPlacesAndFlagsNoDay) {
  const ScriptResult r = Checked(RunScriptMeasured(
      Eclipse("1E+39", "12") + "until PRESS ANY KEY 60\nscreen\nquit\n", Sky(), "PRINTER.OUT", kLimitSeconds));
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const auto& s = r.screen(1);
  for (int row : {10, 12, 14, 16, 18}) EXPECT_EQ(s.Text(row, 46, 5), "%NAN ") << "row " << row << "\n" << s.All();
  EXPECT_EQ(s.Text(8, 32, 2), "31") << "the search ran to 31 December";
  EXPECT_EQ(s.Text(23, 25, 29), std::string(29, ' ')) << "no POSSIBLE ECLIPSE";
}

// An axis colour typed on SET UP far outside any colour number frames the
// eclipse finder and the function screens as it frames the plot window: the
// setting rounds to the nearest whole number and the display keeps its low
// four bits, whatever its size, never converting it to an integer it does not
// fit (which is undefined).
TEST(HostileValues, AxisColoursOutOfRangeFrameEveryScreenAlike) {
  struct Case {
    const char* typed;
    int colour;
  };
  const std::vector<Case> cases{{"11", 11}, {"27.5", 12}, {"-1.5", 14}, {"1E+30", 0}, {"-1E+30", 0}, {"1E+39", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string script =
        kToPlotter + "keys {F2}" + Enters(9) + c.typed + "{ENTER}" + Enters(4) +
        "\nuntil R E T U R N <ESC> 10\nkeys {F3}\nuntil [PRESS E TO EXPLAIN] 10\nraw window.raw\n"
        "keys {ESC}\nuntil R E T U R N <ESC> 10\nkeys {F5}1990{ENTER}3{ENTER}{ENTER}{ENTER}\nwait 1\nraw eclipse.raw\n"
        "keys q\nuntil R E T U R N <ESC> 10\nkeys {ESC}\nuntil Q U I T [F9] 10\nkeys {F7}Y{ENTER}\nwait 1\n"
        "raw julian.raw\nkeys 2451545{ENTER}\nwait 1\nkeys x\nuntil Q U I T [F9] 10\nkeys {F7}N{ENTER}\nwait 1\n"
        "raw table.raw\nquit\n";
    const ScriptResult r = Checked(RunScriptMeasured(script, Sky(), "PRINTER.OUT", kLimitSeconds));
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.Raw("window.raw").At(120, 44), c.colour) << "the band's outline";
    EXPECT_EQ(r.Raw("eclipse.raw").At(0, 0), c.colour) << "the eclipse finder's frame";
    EXPECT_EQ(r.Raw("julian.raw").At(100, 0), c.colour) << "the Julian date converter's frame";
    EXPECT_EQ(r.Raw("table.raw").At(0, 100), c.colour) << "the function table's frame";
  }
}

}  // namespace
}  // namespace korvelin
