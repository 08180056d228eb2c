// korvelin-catalogue site end to end: a site given in everyday terms, or taken
// from the system's time zone, written into a catalogue file; then a fresh
// start of the program with that file puts the stars where libnova puts them
// for the place, and nothing but the observer fields and the summary line
// has changed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../support/ScriptRun.h"
#include "../support/SkyCheck.h"
#include "../support/ToolRun.h"


namespace korvelin {
namespace {

using testing::FixtureFile;
using testing::ReadBytes;
using testing::RunDirectory;
using testing::RunTool;
using testing::ToolRun;

// korvelin-catalogue run with the variables `environment` ("TZ=Europe/Vienna")
// exported.
ToolRun RunInZone(const std::string& args, const std::vector<FixtureFile>& files, const std::string& environment) {
  return RunTool(args, files, environment.empty() ? "" : "export " + environment);
}

const std::string& Bundled() {
  static const std::string bytes = ReadBytes(std::filesystem::path(KORVELIN_TEST_DATA_DIR) / "../data/ASTRO.DAT");
  return bytes;
}

// Line `n` (from 1) of a file, its line end left out, and the bytes after
// line 11: the header lines and the records `site` must not touch.
std::string Line(const std::string& bytes, int n) {
  std::size_t at = 0;
  for (int k = 1; k < n; ++k) at = bytes.find('\n', at) + 1;
  const std::size_t end = bytes.find('\n', at);
  std::string line = bytes.substr(at, end - at);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}
std::string Untouched(const std::string& bytes) {
  std::string kept;
  std::size_t at = 0;
  for (int k = 1; k <= 11; ++k) {
    const std::size_t next = bytes.find('\n', at) + 1;
    if (k >= 2 && k <= 10) kept += bytes.substr(at, next - at);
    at = next;
  }
  return kept + bytes.substr(at);
}

using Star = testing::SkyStar;

// The clock offset `TZ=zone date +%z` gives for now, as the tool words it.
std::string OffsetNow(const std::string& zone) {
  const auto dir = testing::NewRunDirectory("korvelin-offset", {});
  const std::string command = "TZ='" + zone + "' date +%z > '" + (dir->path / "z").string() + "'";
  if (std::system(command.c_str()) != 0) return "?";
  const std::string z = ReadBytes(dir->path / "z");  // "+0100\n"
  const int hours = std::stoi(z.substr(1, 2)), minutes = std::stoi(z.substr(3, 2));
  return "UTC" + z.substr(0, 1) + std::to_string(hours) + (minutes != 0 ? ":" + z.substr(3, 2) : "");
}

// The site typed in everyday terms, then a fresh start at a fixed clock: each
// star's altitude and azimuth, read from the plot window after F, must be where
// libnova puts that position for the site and moment, with the latitude and the
// east longitude exactly as typed. A wrong sign of the zone, the longitude or
// a latitude part moves the stars by degrees; the bound is the read-out's tenth
// of a degree and the conversion's own small error. Madrid keeps Central
// European time west of Greenwich, the one case where the zone tells the
// wrong side.
TEST(CatalogueSite, ASiteInEverydayTermsPutsTheStarsWhereTheyStandThere) {
  // Greenwich time stays on the local date at each moment: the program counts
  // the sidereal time from the local date.
  const struct {
    const char* what;
    const char* options;
    double latitude, eastLongitude;
    const char* clock;             // local time
    std::array<int, 5> universal;  // year, month, day, hour, minute
    std::array<Star, 2> stars;     // one east, one west of the meridian
  } kSites[] = {
      {"Sydney (south, east)",
       "--lat -33:52 --lon 151.2 --utc-offset +10",
       -(33 + 52 / 60.0),
       151.2,
       "2026-01-15 21:00:00",
       {2026, 1, 15, 11, 0},
       {{{"SIRIUS", 6.7525, -16.7161}, {"ACHERNAR", 1.6286, -57.2367}}}},
      {"New York (north, west)",
       "--lat 40:42:46 --lon 74:0:21W --utc-offset=-5",
       40 + 42 / 60.0 + 46 / 3600.0,
       -(74 + 21 / 3600.0),
       "2026-02-10 18:30:00",
       {2026, 2, 10, 23, 30},
       {{{"BETELGEUSE", 5.9195, 7.4069}, {"HAMAL", 2.1196, 23.4625}}}},
      {"Madrid (west of Greenwich on UTC+1)",
       "--lat 40.4 --lon -3.6833 --utc-offset UTC+1",
       40.4,
       -3.6833,
       "2026-01-20 22:00:00",
       {2026, 1, 20, 21, 0},
       {{{"BETELGEUSE", 5.9195, 7.4069}, {"HAMAL", 2.1196, 23.4625}}}},
  };
  for (const auto& site : kSites) {
    SCOPED_TRACE(site.what);
    const auto set = RunTool(std::string("site ASTRO.DAT ") + site.options, {{"ASTRO.DAT", Bundled()}});
    ASSERT_EQ(set.exitStatus, 0) << set.err;
    const std::string file = set.File("ASTRO.DAT");
    EXPECT_TRUE(Untouched(file) == Untouched(Bundled())) << "plot settings or objects changed";

    testing::ExpectStarsWhereTheReferencePutsThem(file, site.clock, site.universal, site.eastLongitude, site.latitude,
                                                  {site.stars.begin(), site.stars.end()});
  }
}

// What is written, field by field, and what info then shows in the same
// everyday terms.
TEST(CatalogueSite, TheFieldsFollowTheProgramsConventionsAndInfoShowsThemBack) {
  const struct {
    const char* options;
    const char* line1;  // the observer fields
    const char* site;   // info's site line
  } kCases[] = {
      {"--lat 48.2 --lon 16.37 --utc-offset +1", "2000,1,1,-1,22,0,16,22,12,48,12,0,0,0,0,0,0,0",
       "48.2000 N, 16.3700 E, UTC+1"},
      {"--lat 33:52:00S --lon 151:12 --utc-offset 10", "2000,1,1,-10,22,0,151,12,0,-33,-52,0,0,0,0,0,0,0",
       "33.8667 S, 151.2000 E, UTC+10"},
      {"--lat -12.5 --lon -38.5 --utc-offset -3:30", "2000,1,1,3.5,22,0,38,30,0,-12,-30,0,0,0,0,0,0,0",
       "12.5000 S, 38.5000 W, UTC-3:30"},
      {"--lat 27:42 --lon 85:19 --utc-offset +0545", "2000,1,1,-5.75,22,0,85,19,0,27,42,0,0,0,0,0,0,0",
       "27.7000 N, 85.3167 E, UTC+5:45"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.options);
    const auto set =
        RunTool(std::string("site ASTRO.DAT ") + c.options + " && '" KORVELIN_CATALOGUE_BIN "' info ASTRO.DAT",
                {{"ASTRO.DAT", Bundled()}});
    ASSERT_EQ(set.exitStatus, 0) << set.err;
    const std::string file = set.File("ASTRO.DAT");
    EXPECT_EQ(Line(file, 1), c.line1);
    EXPECT_NE(set.out.find(std::string("ASTRO.DAT: site ") + c.site + "\n"), std::string::npos) << set.out;
    EXPECT_NE(set.out.find(std::string("  site           ") + c.site + "\n"), std::string::npos) << set.out;
  }
  // The bundled file's own site, given again, gives back every byte of it:
  // the summary line is the one the program makes.
  const auto same = RunTool("site ASTRO.DAT --lat 51:28:38 --lon 0 --utc-offset 0", {{"ASTRO.DAT", Bundled()}});
  ASSERT_EQ(same.exitStatus, 0) << same.err;
  EXPECT_TRUE(same.File("ASTRO.DAT") == Bundled());
}

// A header laid out by hand, with blanks, LF line ends, numbers in other
// forms and a summary of its own: only lines 1 and 11 are written anew, with
// the line ends they had; the rest keeps its bytes. A header not in 11 lines
// is written as SAVE writes it, with a warning, its values the same.
TEST(CatalogueSite, OnlyTheObserverLineAndTheSummaryLineChange) {
  const std::string handMade =
      "2024, 3, 15, 0, 21, 30, 0, 0, 0, 51, 28, 38, 5, 35, 17, -5, -23, -28\n"
      "135, 225, 10.0, \"AZIMUTH\"\n0,80,10,\"ALTITUDE\"\n7,11\n.04,.07375\n127,50\n9,5.9\n10\n60\n"
      "2\n\"My own list\"\n1.5, -20, 3.25, \"ONE\"\n2,30,4,\"TWO\"\n";
  const auto set = RunTool("site HAND.DAT --lat -33:52 --lon 151:12 --utc-offset +10", {{"HAND.DAT", handMade}});
  ASSERT_EQ(set.exitStatus, 0) << set.err;
  EXPECT_EQ(set.err, "");
  const std::string file = set.File("HAND.DAT");
  EXPECT_TRUE(Untouched(file) == Untouched(handMade)) << file;
  EXPECT_EQ(file.substr(0, file.find('\n') + 1), "2024,3,15,-10,21,30,151,12,0,-33,-52,0,5,35,17,-5,-23,-28\n");
  EXPECT_NE(file.find("\n\" 3 - 15 - 2024     21 :  30     151\xF8  12'     -33\xF8 -52'\"\n1.5, -20"),
            std::string::npos)
      << file;

  const std::string oneLine =
      "2024,3,15,0,21,30,0,0,0,51,28,38,5,35,17,-5,-23,-28,135,225,10,\"AZIMUTH\",0,80,10,\"ALTITUDE\",7,11,.04,"
      ".07375,127,50,9,5.9,10,60,1,\"Mine\",1.5,-20,3.25,\"ONE\"\r\n";
  const auto whole = RunTool("site ONE.DAT --lat -33:52 --lon 151:12 --utc-offset +10 && '" KORVELIN_CATALOGUE_BIN
                             "' export ONE.DAT ONE.csv",
                             {{"ONE.DAT", oneLine}});
  ASSERT_EQ(whole.exitStatus, 0) << whole.err;
  EXPECT_NE(whole.err.find("warning: ONE.DAT: its header is not laid out in the 11 lines a SAVE writes"),
            std::string::npos)
      << whole.err;
  EXPECT_EQ(Line(whole.File("ONE.DAT"), 1), "2024,3,15,-10,21,30,151,12,0,-33,-52,0,5,35,17,-5,-23,-28");
  EXPECT_EQ(Line(whole.File("ONE.DAT"), 2), "135,225,10,\"AZIMUTH\"");
  EXPECT_EQ(Line(whole.File("ONE.csv"), 2), "ONE,1.5,-20,3.25");
}

// --here: the zone's name from TZ, its principal place from tzdata's zone
// tables, its offset of now (which `date` tells for the same zone); a link
// name goes to the zone it names. The change of the clocks within the year
// is told, so that Vienna names UTC+1 whatever the season.
TEST(CatalogueSite, HereTakesThePlaceAndOffsetOfTheSystemsTimeZone) {
  const struct {
    const char* zone;
    const char* report;  // in what --here says it took
    const char* place;   // the start of info's site line
  } kZones[] = {
      {"Europe/Vienna",
       "Europe/Vienna (from TZ), its principal place +4813+01620 (48\xC2\xB0"
       "13'N 16\xC2\xB0"
       "20'E)",
       "48.2167 N, 16.3333 E, "},
      {":Asia/Kolkata", "Asia/Kolkata (from TZ), its principal place +2232+08822", "22.5333 N, 88.3667 E, "},
      {"US/Eastern", "US/Eastern (from TZ), another name of America/New_York, its principal place +404251-0740023",
       "40.7142 N, 74.0064 W, "},
  };
  for (const auto& z : kZones) {
    SCOPED_TRACE(z.zone);
    const auto run = RunInZone("site ASTRO.DAT --here && '" KORVELIN_CATALOGUE_BIN "' info ASTRO.DAT",
                               {{"ASTRO.DAT", Bundled()}}, std::string("TZ='") + z.zone + "'");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("--here: time zone ") + z.report), std::string::npos) << run.out;
    const std::string offset = OffsetNow(std::string(z.zone).substr(z.zone[0] == ':' ? 1 : 0));
    EXPECT_NE(run.out.find(offset + " now"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::string("  site           ") + z.place + offset + "\n"), std::string::npos) << run.out;
    EXPECT_TRUE(Untouched(run.File("ASTRO.DAT")) == Untouched(Bundled()));
  }
  const auto vienna = RunInZone("site ASTRO.DAT --here", {{"ASTRO.DAT", Bundled()}}, "TZ=Europe/Vienna");
  EXPECT_TRUE(vienna.out.find("UTC+1 now") != std::string::npos ||
              vienna.out.find("the clocks change to UTC+1 around") != std::string::npos)
      << vienna.out;
  // An offset given goes before the zone's: the winter offset in summer.
  const auto winter = RunInZone("site ASTRO.DAT --here --utc-offset +1", {{"ASTRO.DAT", Bundled()}}, "TZ=Europe/Vienna");
  ASSERT_EQ(winter.exitStatus, 0) << winter.err;
  EXPECT_EQ(Line(winter.File("ASTRO.DAT"), 1), "2000,1,1,-1,22,0,16,20,0,48,13,0,0,0,0,0,0,0");
}

TEST(CatalogueSite, AZoneWithoutAPlaceIsRefusedAndTheFileLeftAlone) {
  const struct {
    const char* environment;
    const char* refusal;
  } kZones[] = {
      {"TZ=UTC", "the time zone UTC (from TZ), another name of Etc/UTC has no place in"},
      {"TZ=Etc/GMT+5", "the time zone Etc/GMT+5 (from TZ) has no place in"},
      {"TZ=", "the time zone UTC (from TZ)"},
      {"TZ=CET-1CEST,M3.5.0,M10.5.0/3", "the time zone CET-1CEST,M3.5.0,M10.5.0/3 (from TZ) is no zone of"},
      {"TZ=Europe/Atlantis", "the time zone Europe/Atlantis (from TZ) is no zone of"},
  };
  for (const auto& z : kZones) {
    SCOPED_TRACE(z.environment);
    const auto run = RunInZone("site ASTRO.DAT --here", {{"ASTRO.DAT", Bundled()}}, z.environment);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find(std::string("korvelin-catalogue: --here: ") + z.refusal), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing written (give --lat, --lon and --utc-offset)"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.File("ASTRO.DAT") == Bundled());
  }
}

TEST(CatalogueSite, UsageFaultsAndFilesThatAreNoCatalogueWriteNothing) {
  const struct {
    const char* args;
    int status;
    const char* err;
  } kRuns[] = {
      {"site ASTRO.DAT", 2, "site needs --lat, --lon and --utc-offset, or --here"},
      {"site ASTRO.DAT --lat 48 --utc-offset 1", 2, "(missing: --lon)"},
      {"site ASTRO.DAT --lat 91 --lon 0 --utc-offset 0", 2, "--lat takes degrees north of the equator, -90 to 90"},
      {"site ASTRO.DAT --lat 48 --lon 16:60 --utc-offset 0", 2, "--lon takes degrees east of Greenwich"},
      {"site ASTRO.DAT --lat -33S --lon 16 --utc-offset 0", 2, "not '-33S'"},
      {"site ASTRO.DAT --lat 48 --lon 16 --utc-offset +15", 2, "--utc-offset takes the clock's offset from UTC"},
      {"site ASTRO.DAT --lat 48 --lon 16 --utc-offset", 2, "--utc-offset needs a value"},
      {"site ASTRO.DAT OTHER.DAT --here", 2, "too many arguments"},
      {"site --here", 2, "missing file operand"},
      {"site ASTRO.DAT --first 3 --here", 2, "unexpected argument '--first'"},
      {"site MISSING.DAT --lat 48 --lon 16 --utc-offset 1", 3, "korvelin-catalogue: MISSING.DAT: no such file\n"},
      {"site LIST.csv --lat 48 --lon 16 --utc-offset 1", 1, "LIST.csv: the year of its header, 0, is outside 1600"},
      {"site SHORT.DAT --lat 48 --lon 16 --utc-offset 1", 1, "SHORT.DAT: ends before all its fields are read"},
  };
  // A list long enough for a header's fields: read as one, its year is 0.
  std::string list = "name,ra,dec\n";
  for (int row = 0; row < 20; ++row) list += "X,1,2\n";
  const std::vector<FixtureFile> files = {{"ASTRO.DAT", Bundled()}, {"LIST.csv", list}, {"SHORT.DAT", "2000,1,1\r\n"}};
  for (const auto& r : kRuns) {
    SCOPED_TRACE(r.args);
    const auto run = RunInZone(r.args, files, "TZ=Europe/Vienna");
    EXPECT_EQ(run.exitStatus, r.status) << run.err;
    EXPECT_NE(run.err.find(r.err), std::string::npos) << run.err;
    for (const auto& f : files) EXPECT_TRUE(run.File(f.name) == f.bytes) << f.name;
  }
}

// The commands the README and the manual page show for setting a home site,
// run as a user would in a folder of their own (the installed data folder
// being the checkout's), each printing what is shown after it; "..." stands
// for the rest of a line.
TEST(CatalogueSite, TheDocumentedCommandsPrintWhatTheDocumentsShow) {
  const std::filesystem::path root = std::filesystem::path(KORVELIN_TEST_DATA_DIR).parent_path();
  const std::string bin = std::filesystem::path(KORVELIN_CATALOGUE_BIN).parent_path().string();
  const auto unescaped = [](std::string line) {
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\\-", "-"}, {"\\(de", "\xC2\xB0"}, {"\\(aq", "'"}})
      for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
        line.replace(at, from.size(), to);
    return line;
  };
  struct Shown {
    std::string command;
    std::vector<std::string> lines;
  };
  std::vector<Shown> man, readme;
  {
    // The manual page's section, its "$ " lines and the lines after them.
    const std::string page = ReadBytes(root / "docs/man/korvelin-catalogue.1");
    const std::size_t from = page.find(".SH SETTING THE HOME SITE\n"), to = page.find("\n.SH ", from + 1);
    ASSERT_NE(from, std::string::npos);
    std::istringstream in(page.substr(from, to - from));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("$ ", 0) == 0) {
        man.push_back({unescaped(line.substr(2)), {}});
      } else if (!man.empty() && line.rfind('.', 0) != 0 && !line.empty()) {
        man.back().lines.push_back(unescaped(line));
      }
      if (line == ".EE") man.push_back({"", {}});
    }
  }
  {
    // The README's block that runs `korvelin-catalogue site`: commands, and
    // "# " lines of what they print.
    const std::string text = ReadBytes(root / "README.md");
    const std::size_t from = text.find("```sh\ncp /usr/share/korvelin/ASTRO.DAT ."), to = text.find("```\n", from + 5);
    ASSERT_NE(from, std::string::npos);
    std::istringstream in(text.substr(from + 6, to - from - 6));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("# ", 0) == 0) {
        readme.back().lines.push_back(line.substr(2));
      } else {
        readme.push_back({line, {}});
      }
    }
  }
  ASSERT_GE(man.size(), 3u);
  ASSERT_GE(readme.size(), 4u);
  for (const auto* doc : {&man, &readme}) {
    const auto dir = testing::NewRunDirectory("korvelin-site-doc", {});
    for (const Shown& shown : *doc) {
      if (shown.command.empty()) continue;
      SCOPED_TRACE(shown.command);
      std::string command = shown.command;
      const std::string installed = "/usr/share/korvelin/";
      if (command.find(installed) != std::string::npos)
        command.replace(command.find(installed), installed.size(), (root / "data").string() + "/");
      const std::string out = (dir->path / "out.txt").string();
      const std::string run = "cd '" + dir->path.string() + "' && export PATH='" + bin +
                              "':\"$PATH\" TZ=Europe/Vienna && { " + command + "\n} > '" + out + "' 2>&1";
      ASSERT_EQ(std::system(run.c_str()), 0) << ReadBytes(out);
      std::istringstream printed(ReadBytes(out));
      for (const std::string& want : shown.lines) {
        std::string got;
        std::getline(printed, got);
        const bool cut = want.size() > 3 && want.compare(want.size() - 3, 3, "...") == 0;
        EXPECT_EQ(cut ? got.substr(0, want.size() - 3) : got, cut ? want.substr(0, want.size() - 3) : want);
      }
    }
  }
}

}  // namespace
}  // namespace korvelin
