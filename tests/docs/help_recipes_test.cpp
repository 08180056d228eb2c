// The recipes of the help pages (data/HELP*.DOC) and the manual pages
// (docs/man/*.1), followed key for key through the scripted runner from
// start-up, and the result each one promises checked. Every test first finds
// the recipe's words in its page, so a recipe changed in the page without
// its keys here (or the other way round) fails.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
// GCC 12 with the sanitizers reports a maybe-uninitialized inside the
// std::function that std::regex keeps; the warning is about the library's
// own code, not this test's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScriptRun.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using testing::FixtureFile;
using testing::PngSize;
using testing::RawScreen;
using testing::ReadBytes;
using testing::RunScript;
using testing::Screen;
using testing::ScriptResult;

const fs::path kRoot = fs::path(KORVELIN_TEST_DATA_DIR).parent_path();
// The programs of the build, side by side, as an installation has them.
const fs::path kBinaries = fs::path(KORVELIN_SCRIPT_BIN).parent_path();

std::string Doc(const std::string& path) { return ReadBytes(kRoot / path); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The page with its line ends as blanks, so that a phrase may run over a
// line break of the roff source.
std::string Flat(const std::string& text) {
  std::string flat;
  for (const std::string& line : Lines(text)) flat += line + " ";
  return flat;
}

// The recipe's words stand in the page, in this order.
void ExpectSays(const std::string& path, const std::vector<std::string>& phrases) {
  const std::string text = Flat(Doc(path));
  std::size_t at = 0;
  for (const std::string& phrase : phrases) {
    const std::size_t found = text.find(phrase, at);
    ASSERT_NE(found, std::string::npos) << path << " no longer says, after what came before: " << phrase;
    at = found + phrase.size();
  }
}

// Roff as the reader sees it, for the escapes the pages use.
std::string Unescaped(std::string text) {
  for (const auto& [from, to] :
       std::vector<std::pair<std::string, std::string>>{{"\\(aq", "'"}, {"\\(dq", "\""}, {"\\-", "-"}, {"\\e", "\\"}}) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

// The lines of a manual page from `heading` (".SH NAME" or ".SS Name") to the
// next heading.
std::vector<std::string> Section(const std::string& page, const std::string& heading) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& line : Lines(Doc(page))) {
    const bool isHeading = line.rfind(".SH ", 0) == 0 || line.rfind(".SS ", 0) == 0;
    if (isHeading && inside) break;
    if (line == heading)
      inside = true;
    else if (inside)
      out.push_back(line);
  }
  return out;
}

// The example blocks (.EX to .EE) of a manual page, unescaped.
std::vector<std::string> Examples(const std::string& page) {
  std::vector<std::string> blocks;
  std::string* block = nullptr;
  for (const std::string& line : Section(page, ".SH EXAMPLES")) {
    if (line == ".EX") {
      block = &blocks.emplace_back();
    } else if (line == ".EE") {
      block = nullptr;
    } else if (block) {
      *block += Unescaped(line) + "\n";
    }
  }
  return blocks;
}

struct Shell {
  int status = -1;
  std::string out;  // standard output and error together
};

// A command line of a manual page, run by sh in `dir` with the build's
// programs first on the path and no printer set, as a user's shell would.
Shell RunShell(const fs::path& dir, const std::string& command) {
  std::ofstream(dir / "command.sh", std::ios::binary) << command;
  const std::string line = "cd '" + dir.string() + "' && env -u KORVELIN_PRINTER PATH='" + kBinaries.string() +
                           "':\"$PATH\" timeout 120 sh command.sh > command.out 2>&1";
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(dir / "command.out")};
}

std::string Repeated(const std::string& keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const std::string kClock = "clock 2026-03-14 21:07:30\n";
// Start-up ends in the plot window; Esc leads to the PLOTTER menu, Esc again
// to the main menu, where the recipes begin.
const std::string kStart = kClock + "until JULIAN: 60\n";
const std::string kMainMenu = kStart + "keys {ESC}{ESC}\nuntil Q U I T [F9] 10\n";
const std::string kSubMenu = "until R E T U R N <ESC> 10\n";
// Back on the FILER menu after a listing of the whole catalogue, whose poll
// for Q between the rows moves the virtual clock a tick each; the same for
// the PRECESS pass.
const std::string kListed = "until R E T U R N <ESC> 600\n";
const std::string kBackToMain = "until Q U I T [F9] 10\n";
const std::string kRecallAstroDat = "keys {F3}{F2}\nuntil FILENAME: 10\nkeys ASTRO.DAT{ENTER}\n" + kSubMenu;
// HORIZON with Y to Default?, back on the main menu.
const std::string kHorizonY = "keys {F5}\nuntil Default? 10\nkeys Y{ENTER}\n" + kBackToMain;
// The read-outs of an object after F and its name. The atlas walks its
// cursor visibly through the list up to the object, a blink each, so it
// needs the longer wait.
std::string Find(const std::string& name, int seconds = 1) {
  return "keys F" + name + "{ENTER}\nwait " + std::to_string(seconds) + "\nscreen\n";
}

struct ReadOut {
  std::string name, altitude, azimuth;
};
ReadOut ReadOutOf(const Screen& s) { return {s.Text(2, 2, 20), s.Text(16, 3, 6), s.Text(19, 3, 6)}; }
bool operator==(const ReadOut& a, const ReadOut& b) {
  return a.name == b.name && a.altitude == b.altitude && a.azimuth == b.azimuth;
}
std::ostream& operator<<(std::ostream& os, const ReadOut& r) {
  return os << "[" << r.name << "| ALT " << r.altitude << " | AZI " << r.azimuth << "]";
}

// Pixels that differ between two dumps, leaving out the 8 cells of a clock
// (row and column of the text grid), which ticks on its own.
int DifferingPixels(const RawScreen& a, const RawScreen& b, int clockRow, int clockColumn) {
  int n = 0;
  for (int y = 0; y < RawScreen::kHeight; ++y) {
    for (int x = 0; x < RawScreen::kWidth; ++x) {
      const bool clock = y / 14 == clockRow - 1 && x / 8 >= clockColumn - 1 && x / 8 < clockColumn + 7;
      n += !clock && a.At(x, y) != b.At(x, y);
    }
  }
  return n;
}

// HELP4 ("SAVE WRITES WHAT THE CATALOGUE HOLDS") and man korvelin: the new
// site must reach line 1 of the saved ASTRO.DAT and its summary line (line
// 11, which listings print at their head) alike. SET UP alone changes only
// the site; the PLOTTER menu entered again writes the summary line.
TEST(HelpRecipes, ASiteKeptInAstroDatStandsInItsSummaryLineToo) {
  ExpectSays("data/HELP4.DOC", {"1. RECALL ASTRO.DAT", "then Esc.",
                                "2. PLOT, then SET UP: Enter through page 1, Y to more?, then on page 2",
                                "the time zone, longitude and latitude", "Enter for the rest.",
                                "3. Esc, then PLOT again", "4. Esc, FILE, SAVE as ASTRO.DAT"});
  ExpectSays("docs/man/korvelin.1",
             {"from the main menu: FILE [F3], RECALL [F2]",
              "Esc; PLOT [F4], SET UP [F2], Enter through page 1, Y to more?, then on "
              "page 2 the time zone, longitude and latitude (Enter keeps the rest);",
              "Esc and PLOT [F4] again, which writes the new site", "Esc, FILE [F3], SAVE [F3] as"});
  // Sydney: zone -10, 151 12 0 east, 33 52 south.
  const std::string script =
      kMainMenu + kRecallAstroDat + "keys {ESC}\n" + kBackToMain + "keys {F4}{F2}\nuntil Xmin 10\nkeys " +
      Repeated("{ENTER}", 13) + "\nuntil more? 10\nkeys Y{ENTER}\nuntil Year 10\n" +
      "keys {ENTER}{ENTER}{ENTER}-10{ENTER}{ENTER}{ENTER}151{ENTER}12{ENTER}0{ENTER}-33{ENTER}-52{ENTER}0{ENTER}" +
      Repeated("{ENTER}", 6) + "\n" + kSubMenu + "keys {ESC}{F4}\n" + kSubMenu +
      "keys {ESC}{F3}{F3}\nuntil FILENAME: 10\nkeys ASTRO.DAT{ENTER}\n" + kSubMenu;
  const ScriptResult r = RunScript(script, {});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  const std::vector<std::string> lines = Lines(r.File("ASTRO.DAT"));
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0], "2026,3,14,-10,21,7,151,12,0,-33,-52,0,23,39,3,-2,-15,-51");
  EXPECT_EQ(lines[10], "\" 3 - 14 - 2026     21 :  07     151\xF8  12'     -33\xF8 -52'\"");
}

// HELP1, "For the sky of another moment": the catalogue recalled, the bodies
// computed for a typed moment and everything converted must be the very sky
// that start-up shows when the clock reads that moment, in both views.
TEST(HelpRecipes, TheSkyOfAnotherMomentIsTheOneStartUpShowsThen) {
  ExpectSays("data/HELP1.DOC", {"For the sky of another moment:", "1. FILE, RECALL, Enter (the file shown), Esc.",
                                "2. SOL SYSTEM: N to Default?, the date, zone and time, Enter on ALL.",
                                "3. HORIZON, Y to Default?; then PLOT, WINDOW or ATLAS shows that sky."});
  const std::string recipe =
      kMainMenu + "keys {F3}{F2}\nuntil FILENAME: 10\nkeys {ENTER}\n" + kSubMenu + "keys {ESC}\n" + kBackToMain +
      "keys {F6}\nuntil Default? 10\nkeys N{ENTER}2026{ENTER}8{ENTER}12{ENTER}{ENTER}23{ENTER}30{ENTER}\n" +
      "until A L L 10\nkeys {ENTER}\n" + kBackToMain + kHorizonY;
  const std::string thatMoment = "clock 2026-08-12 23:30:00\nuntil JULIAN: 60\n";
  struct View {
    const char* name;
    std::string fromMain, fromStart, shown;
    int clockRow, clockColumn;
  };
  const View views[] = {{"WINDOW", "{F4}{F3}", "", "JULIAN:", 9, 3},
                        {"ATLAS", "{F4}{F4}", "{ESC}{F4}", "PRESS E TO EXPLAIN", 2, 70}};
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    const std::string dump = "wait 1\nraw sky.raw\nscreen\n";
    const ScriptResult followed = RunScript(recipe + "keys " + v.fromMain + "\nuntil " + v.shown + " 10\n" + dump, {});
    const ScriptResult reference = RunScript(
        thatMoment + (v.fromStart.empty() ? "" : "keys " + v.fromStart + "\nuntil " + v.shown + " 10\n") + dump, {});
    ASSERT_EQ(followed.exitStatus, 0) << followed.err << followed.out;
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;
    EXPECT_EQ(followed.screen(1).Row(1), reference.screen(1).Row(1)) << "the header line";
    EXPECT_EQ(DifferingPixels(followed.Raw("sky.raw"), reference.Raw("sky.raw"), v.clockRow, v.clockColumn), 0)
        << followed.screen(1).All() << reference.screen(1).All();
  }
}

// HELP1: FUNCTION's steps (a day of the Sun, each question answered by its
// default) are plotted by PLOT, then WINDOW or ATLAS, and printed by FILE,
// PRINT and Y, N, N.
TEST(HelpRecipes, FunctionStepsArePlottedAndPrinted) {
  ExpectSays("data/HELP1.DOC",
             {"FUNCTION shows no table on the screen: each step becomes one object of", "Plot them (PLOT,",
              "then WINDOW or ATLAS) or print them (FILE, PRINT, then Y, N, N)."});
  const std::string table = kMainMenu + "keys {F7}\nuntil JULIAN->CALENDAR 10\nkeys " + Repeated("{ENTER}", 6) +
                            "\nuntil S U N [F9] 10\nkeys {ENTER}\n" + kBackToMain;
  struct Way {
    const char* name;
    std::string keys;
    bool printed;
  };
  const Way ways[] = {
      {"WINDOW", "keys {F4}{F3}\nuntil JULIAN: 10\n" + Find("SUN"), false},
      {"ATLAS", "keys {F4}{F4}\nuntil PRESS E TO EXPLAIN 10\n" + Find("SUN", 300), false},
      {"PRINT", "keys {F3}{F5}Y{ENTER}N{ENTER}N{ENTER}\n" + kListed, true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const ScriptResult r = RunScript(table + way.keys, {});
    ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
    if (way.printed) {
      EXPECT_EQ(Count(r.File("PRINTER.OUT"), "\tSUN\t"), 24) << "one listed row for each of the 24 hours";
    } else {
      EXPECT_EQ(r.screen(1).Text(2, 2, 4), "SUN ") << r.screen(1).All();
    }
  }
}

// HELP2, PRECESS: the new places reach HORIZON through SAVE and RECALL of
// that file, and not before. Each run's Sirius must stand where start-up
// puts the catalogue it converted: the precessed file, or the bundled one.
TEST(HelpRecipes, PrecessedPlacesReachHorizonThroughSaveAndRecall) {
  ExpectSays("data/HELP2.DOC", {"It needs sky", "coordinates (RECALL first). HORIZON still converts the",
                                "old places until you SAVE, then RECALL that file."});
  const std::string precessed = kMainMenu + kRecallAstroDat + "keys {ESC}{F4}{F6}\nuntil EPOCH 2000.0 10\n" +
                                "keys {ENTER}\nuntil ENTER TARGET DATE 10\nkeys 2100{ENTER}\n" + kListed +
                                "keys {ESC}\n";
  const std::string saveThenRecall = "keys {F3}{F3}\nuntil FILENAME: 10\nkeys P2100.DAT{ENTER}\n" + kSubMenu +
                                     "keys {F2}\nuntil FILENAME: 10\nkeys {ENTER}\n" + kSubMenu + "keys {ESC}\n";
  const std::string sirius = "keys {F4}{F3}\nuntil JULIAN: 10\n" + Find("SIRIUS");

  const ScriptResult followed =
      RunScript(precessed + kBackToMain + saveThenRecall + kBackToMain + kHorizonY + sirius, {});
  const ScriptResult skipped = RunScript(precessed + kBackToMain + kHorizonY + sirius, {});
  ASSERT_EQ(followed.exitStatus, 0) << followed.err << followed.out;
  ASSERT_EQ(skipped.exitStatus, 0) << skipped.err << skipped.out;
  const ScriptResult fromPrecessed = RunScript(kStart + Find("SIRIUS"), {{"ASTRO.DAT", followed.File("P2100.DAT")}});
  const ScriptResult fromBundled = RunScript(kStart + Find("SIRIUS"), {});
  ASSERT_EQ(fromPrecessed.exitStatus, 0) << fromPrecessed.err;
  ASSERT_EQ(fromBundled.exitStatus, 0) << fromBundled.err;

  const ReadOut precessedSirius = ReadOutOf(fromPrecessed.screen(1));
  ASSERT_FALSE(precessedSirius == ReadOutOf(fromBundled.screen(1))) << "a century of precession must show";
  EXPECT_EQ(ReadOutOf(followed.screen(1)), precessedSirius);
  EXPECT_EQ(ReadOutOf(skipped.screen(1)), ReadOutOf(fromBundled.screen(1)));
}

// HELP1, "WHAT THE CATALOGUE HOLDS": after start-up HORIZON refuses; RECALL
// ASTRO.DAT makes it convert again, to the places start-up showed.
TEST(HelpRecipes, RecallLetsHorizonConvertAgain) {
  ExpectSays("data/HELP1.DOC", {"HORIZON then refuses it with ALREADY CONVERTED:",
                                "RECALL ASTRO.DAT on the FILER menu brings the sky coordinates back."});
  const ScriptResult r = RunScript(kMainMenu + "keys {F5}\nuntil Default? 10\nkeys Y{ENTER}\n" +
                                       "until ALREADY CONVERTED 10\n" + kBackToMain + kRecallAstroDat + "keys {ESC}\n" +
                                       kBackToMain + kHorizonY + "keys {F4}{F3}\nuntil JULIAN: 10\n" + Find("SIRIUS"),
                                   {});
  const ScriptResult startUp = RunScript(kStart + Find("SIRIUS"), {});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  ASSERT_EQ(startUp.exitStatus, 0) << startUp.err;
  EXPECT_EQ(ReadOutOf(r.screen(1)), ReadOutOf(startUp.screen(1)));
}

// man korvelin-script, EXAMPLES: the script and the command line as printed.
TEST(ManRecipes, ScriptExamplesRunAsPrinted) {
  const std::vector<std::string> blocks = Examples("docs/man/korvelin-script.1");
  ASSERT_EQ(blocks.size(), 2u);

  const ScriptResult picture = RunScript(blocks[0], {});
  ASSERT_EQ(picture.exitStatus, 0) << picture.err;
  EXPECT_EQ(PngSize(picture.File("south.png")), (std::array<int, 2>{640, 350}));

  const auto dir = testing::NewRunDirectory("korvelin-man", {});
  const Shell menu = RunShell(dir->path, blocks[1]);
  ASSERT_EQ(menu.status, 0) << blocks[1] << menu.out;
  const std::vector<Screen> screens = testing::SplitScreens(menu.out);
  ASSERT_EQ(screens.size(), 1u) << menu.out;
  EXPECT_NE(screens[0].Row(2).find("K    O    R    V    E    L    I    N"), std::string::npos) << menu.out;
  EXPECT_NE(screens[0].Row(22).find("Q U I T [F9]"), std::string::npos) << menu.out;
}

// man korvelin-printout, EXAMPLES: a listing printed with the answers the
// page gives, then rendered by both command lines.
TEST(ManRecipes, PrintoutRendersTheListingTheExamplePrints) {
  ExpectSays("docs/man/korvelin-printout.1",
             {"unset: on the main menu (Esc twice from the plot window it starts in) choose FILE [F3], then PRINT "
              "[F5], and answer Y to ARE YOU SURE, N to CELESTIAL MAP and N to WINDOW DATA ONLY."});
  const std::vector<std::string> blocks = Examples("docs/man/korvelin-printout.1");
  ASSERT_EQ(blocks.size(), 1u);
  // The printer unset is LPT1.PRN in the current directory; the runner's
  // harness always names one, so it names that.
  const ScriptResult r =
      RunScript(kMainMenu + "keys {F3}{F5}\nuntil ARE YOU SURE 10\nkeys Y{ENTER}\n" +
                    "until CELESTIAL MAP 10\nkeys N{ENTER}\nuntil WINDOW DATA ONLY 10\n" + "keys N{ENTER}\n" + kListed,
                {}, "LPT1.PRN");
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  ASSERT_NE(r.File("LPT1.PRN").find("KORVELIN   LISTING"), std::string::npos);
  const Shell rendered = RunShell(r.dir, blocks[0]);
  ASSERT_EQ(rendered.status, 0) << rendered.out;
  for (const char* page : {"pages-1.png", "pages-2.png"}) {
    EXPECT_EQ(PngSize(r.File(page))[0], 1224) << page << " at 144 dots per inch";
  }
  EXPECT_EQ(r.File("pages.pdf").rfind("%PDF", 0), 0u);
}

// man korvelin-catalogue, EXAMPLES: the list imported with the commands as
// printed (their output as shown), recalled, walked through with CHANGE,
// converted with HORIZON and plotted, then exported again.
TEST(ManRecipes, CatalogueExampleImportsRecallsPlotsAndExports) {
  const std::string page = "docs/man/korvelin-catalogue.1";
  ExpectSays(page, {"go to the main menu (Esc twice from the plot window it starts in), choose F I L E [F3], then "
                    "R E C A L L [F2], answer TONIGHT.DAT and press Esc.",
                    "E D I T [F2], then C H A N G E [F5] walks through them (Enter keeps a value; Q, then Esc, "
                    "leads back).",
                    "H O R I Z O N [F5], answered Y at Default?, then P L O T [F4] and W I N D O W [F3] plot them"});
  const std::vector<std::string> blocks = Examples(page);
  ASSERT_EQ(blocks.size(), 3u);
  const auto dir = testing::NewRunDirectory("korvelin-man", {{"tonight.csv", blocks[0]}});

  // Each "$ " line is run; the lines after it are what it must print, "..."
  // standing for the rest of a line and the bundled data folder for any.
  auto session = [&](const std::string& block) {
    std::vector<std::string> shown;
    auto check = [&](const std::string& command) {
      if (command.empty()) return;
      const Shell s = RunShell(dir->path, command);
      ASSERT_EQ(s.status, 0) << command << "\n" << s.out;
      const std::vector<std::string> printed = Lines(s.out);
      ASSERT_GE(printed.size(), shown.size()) << s.out;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        std::string pattern = std::regex_replace(shown[i], std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
        pattern = std::regex_replace(pattern, std::regex(R"(\\\.\\\.\\\.$)"), ".*");
        pattern = std::regex_replace(pattern, std::regex("/usr/share/korvelin/"), "/.*/");
        EXPECT_TRUE(std::regex_match(printed[i], std::regex(pattern))) << printed[i] << "\nis not\n" << shown[i];
      }
    };
    std::string command;
    for (const std::string& line : Lines(block)) {
      if (line.rfind("$ ", 0) == 0) {
        check(command);
        command = line.substr(2);
        shown.clear();
      } else {
        shown.push_back(line);
      }
    }
    check(command);
  };
  session(blocks[1]);
  const std::string catalogue = ReadBytes(dir->path / "TONIGHT.DAT");

  const std::string recalled = "clock 2026-01-15 22:00:00\nuntil JULIAN: 60\nkeys {ESC}{ESC}\n" + kBackToMain +
                               "keys {F3}{F2}\nuntil FILENAME: 10\nkeys TONIGHT.DAT{ENTER}\n" + kSubMenu;
  const ScriptResult r =
      RunScript(recalled +
                    // --summary: a listing printed right after RECALL heads with it.
                    "keys {F5}Y{ENTER}N{ENTER}N{ENTER}\n" + kSubMenu + "keys {ESC}\n" + kBackToMain +
                    "keys {F2}{F5}\nuntil ORION 10\nkeys {ENTER}{ENTER}{ENTER}{ENTER}\nuntil BETELGEUSE 10\nscreen\n" +
                    "keys Q{ENTER}\n" + kSubMenu + "keys {ESC}\n" + kBackToMain + kHorizonY +
                    "keys {F4}{F3}\nuntil JULIAN: 10\n" + Repeated("keys {RIGHT}\nwait 1\nscreen\n", 3),
                {{"TONIGHT.DAT", catalogue}});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  EXPECT_NE(r.File("PRINTER.OUT").find("Tonight"), std::string::npos);
  ASSERT_EQ(r.screens.size(), 4u) << r.out;
  EXPECT_NE(r.screen(1).All().find("M 42, ORION NEBULA"), std::string::npos) << r.screen(1).All();
  std::set<std::string> plotted;
  for (int k = 2; k <= 4; ++k) {
    plotted.insert(r.screen(k).Text(2, 2, 18));
    EXPECT_EQ(r.screen(k).Text(1, 15, 13), "1 - 15 - 2026") << "the date, not the summary text, heads the window";
  }
  EXPECT_EQ(plotted, (std::set<std::string>{"M 42, ORION NEBULA", "BETELGEUSE        ", "M 35              "}));

  session(blocks[2]);
  EXPECT_EQ(Lines(ReadBytes(dir->path / "tonight-again.csv")).at(0), "name,ra_hours,dec_deg,magnitude");
}

TEST(ManRecipes, SeeAlsoNamesTheOtherPages) {
  const std::vector<std::string> names = {"korvelin", "korvelin-script", "korvelin-printout", "korvelin-catalogue"};
  for (const std::string& page : names) {
    SCOPED_TRACE(page);
    std::string seeAlso;
    for (const std::string& line : Section("docs/man/" + page + ".1", ".SH SEE ALSO"))
      seeAlso += Unescaped(line) + "\n";
    for (const std::string& other : names) {
      if (other != page) {
        EXPECT_NE(seeAlso.find(".BR " + other + " (1)"), std::string::npos) << other;
      }
    }
  }
}

// The plot window's and the atlas's keys as the pages list them.
struct ListedKey {
  std::string where;  // page and view, for the messages
  bool atlas;
  std::string name;  // as printed: "Right", "Esc", "G", "."
  std::string what;  // the entry's text
};

// The pieces of `text` between the matches of `separator`, without their
// blanks; empty ones are left out.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  const std::regex by(separator);
  for (std::sregex_token_iterator t(text.begin(), text.end(), by, -1), end; t != end; ++t) {
    const std::string piece = std::regex_replace(t->str(), std::regex("^ +| +$"), "");
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

// The macro arguments of a roff line: words, or phrases in double quotes.
std::vector<std::string> MacroArguments(const std::string& line) {
  std::vector<std::string> args;
  std::istringstream in(line.substr(line.find(' ') + 1));
  for (std::string word;;) {
    in >> std::ws;
    if (in.peek() == EOF) break;
    if (in.peek() == '"') {
      in.get();
      std::getline(in, word, '"');
    } else {
      in >> word;
    }
    args.push_back(Unescaped(word));
  }
  return args;
}

std::vector<ListedKey> ListedKeys() {
  std::vector<ListedKey> keys;
  const std::string man = "docs/man/korvelin.1";
  // man korvelin: ".TP", then the keys in bold (.B, or the odd arguments of
  // .BR), then their text; after the table the atlas's sentence.
  const std::vector<std::string> section = Section(man, ".SS Plot window");
  for (std::size_t i = 0; i + 1 < section.size(); ++i) {
    if (section[i] != ".TP") continue;
    std::string what;
    for (std::size_t k = i + 2; k < section.size() && section[k].rfind('.', 0) != 0; ++k) what += section[k] + " ";
    const std::vector<std::string> args = MacroArguments(section[i + 1]);
    for (std::size_t a = 0; a < args.size(); a += 2) keys.push_back({man, false, args[a], what});
  }
  const std::string sentence = Unescaped(Flat(Doc(man)));
  const std::smatch atlas = [&] {
    std::smatch m;
    std::regex_search(sentence, m, std::regex("The atlas has (.*?) of these\\."));
    return m;
  }();
  EXPECT_FALSE(atlas.empty()) << man << " names the atlas's keys";
  if (!atlas.empty()) {
    for (const std::string& name : Split(atlas[1].str(), "[,()]| and ")) {
      if (name == "the arrows") {
        for (const char* arrow : {"Right", "Left", "Up", "Down"}) keys.push_back({man + " (atlas)", true, arrow, ""});
      } else {
        keys.push_back({man + " (atlas)", true, name, ""});
      }
    }
  }
  // HELP2, PLOT WINDOW KEYS: the keys in the first 15 columns, then the text.
  const std::vector<std::string> help = Lines(Doc("data/HELP2.DOC"));
  bool table = false;
  for (std::string line : help) {
    if (line == "PLOT WINDOW KEYS") {
      table = true;
      continue;
    }
    if (!table || line.empty()) continue;
    if (line.front() == '"') line = line.substr(1, line.size() - 2);
    for (const std::string& name : Split(line.substr(0, 15), " / | and | or ")) {
      keys.push_back({"data/HELP2.DOC", false, name, line.substr(15)});
    }
  }
  return keys;
}

std::string Typed(const std::string& name) {
  static const std::map<std::string, std::string> named = {
      {"Right", "{RIGHT}"}, {"Left", "{LEFT}"}, {"Up", "{UP}"}, {"Down", "{DOWN}"}, {"Esc", "{ESC}"}};
  if (const auto it = named.find(name); it != named.end()) return it->second;
  if (name == "{") return "{{}";
  return name.size() == 1 ? name : std::string();
}

bool Leaves(const std::string& name) { return name == "Q" || name == "q" || name == "Esc"; }

struct Press {
  int changed;  // pixels, the clock left out
  Screen before, after;
};

// From a steady view (after `setup` and a few seconds), one key. The screen
// is compared as the key's work begins (the group rings stand only for a
// second) and once it has settled (a cursor step shows its read-outs after
// the blink).
Press PressIn(bool atlas, const std::string& setup, const std::string& key) {
  const std::string open = atlas ? kStart + "keys {ESC}{F4}\nuntil PRESS E TO EXPLAIN 10\n" : kStart;
  const ScriptResult r =
      RunScript(open + (setup.empty() ? "" : "keys " + setup + "\n") + "wait 3\nraw before.raw\nscreen\nkeys " + key +
                    "\nraw during.raw\nwait 2\nraw after.raw\nscreen\nquit\n",
                {});
  if (r.exitStatus != 0 || r.screens.size() != 2) {
    ADD_FAILURE() << "the run for " << key << " ended " << r.exitStatus << ": " << r.err << r.out;
    return {0, Screen({}), Screen({})};
  }
  const int clockRow = atlas ? 2 : 9, clockColumn = atlas ? 70 : 3;
  const RawScreen before = r.Raw("before.raw");
  return {std::max(DifferingPixels(before, r.Raw("during.raw"), clockRow, clockColumn),
                   DifferingPixels(before, r.Raw("after.raw"), clockRow, clockColumn)),
          r.screen(1), r.screen(2)};
}

// Every key man korvelin and the PLOTTER help list for the plot window (and
// man korvelin for the atlas) must do something there: change the screen,
// or for Q, q and Esc lead to the PLOTTER menu. Some keys show only in a
// state that allows them: a cursor object for the rings and the zoom, a zoom
// to go back from, a slewed view, a running real-time mode.
TEST(ManRecipes, EveryPlotWindowAndAtlasKeyListedActs) {
  const std::map<std::string, std::string> plotSetup = {
      {"-", "{RIGHT}"}, {"X", "{RIGHT}"}, {"R", "{RIGHT}X"}, {"I", "]"}, {"V", "T"}};
  const std::map<std::string, std::string> atlasSetup = {{"-", "{RIGHT}"}, {"V", "T"}};
  std::map<std::pair<bool, std::string>, std::vector<std::string>> pressed;  // each key once per view
  for (const ListedKey& k : ListedKeys()) pressed[{k.atlas, k.name}].push_back(k.where);
  ASSERT_GE(pressed.size(), 30u) << "the pages' key lists were not found";
  for (const auto& [key, where] : pressed) {
    const auto& [atlas, name] = key;
    SCOPED_TRACE(name + " in the " + (atlas ? "atlas" : "plot window") + ", listed by " + where.front());
    const std::string typed = Typed(name);
    ASSERT_FALSE(typed.empty()) << "no key of the runner for " << name;
    const auto& setups = atlas ? atlasSetup : plotSetup;
    const auto setup = setups.find(name);
    const Press p = PressIn(atlas, setup == setups.end() ? "" : setup->second, typed);
    EXPECT_GT(p.changed, 0) << "the key does nothing:\n" << p.after.All();
    if (Leaves(name)) {
      EXPECT_NE(p.after.All().find("R E T U R N <ESC>"), std::string::npos) << p.after.All();
    }
  }
}

// The zoom's size is set with . and , (larger, smaller), as both pages say:
// ZOOM, the half height of the next zoom's view, goes from 15 to 16 and 14.
TEST(ManRecipes, TheZoomKeysArePointAndComma) {
  std::map<std::string, std::vector<std::string>> zoomKeys;  // page: the keys of its "larger" entry
  for (const ListedKey& k : ListedKeys()) {
    if (k.what.find("larger") != std::string::npos) zoomKeys[k.where].push_back(k.name);
  }
  EXPECT_EQ(zoomKeys, (std::map<std::string, std::vector<std::string>>{{"docs/man/korvelin.1", {".", ","}},
                                                                       {"data/HELP2.DOC", {".", ","}}}));
  for (const auto& [key, zoom] : {std::pair{".", " 16"}, std::pair{",", " 14"}}) {
    SCOPED_TRACE(key);
    const Press p = PressIn(false, "", key);
    EXPECT_EQ(p.before.Text(13, 3, 3), " 15") << p.before.All();
    EXPECT_EQ(p.after.Text(13, 3, 3), zoom) << p.after.All();
  }
}

}  // namespace
}  // namespace korvelin
