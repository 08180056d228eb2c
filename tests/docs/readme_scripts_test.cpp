// The README's scripts are the files docs/tonight.kvs and docs/set-site.kvs,
// shown there byte for byte; these tests run them and check what the README
// says they do.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScriptRun.h"
#include "../support/SkyCheck.h"

namespace korvelin {
namespace {

using testing::FixtureFile;
using testing::ReadBytes;
using testing::PngSize;
using testing::RunScript;
using testing::ScriptResult;

const std::filesystem::path kRoot = std::filesystem::path(KORVELIN_TEST_DATA_DIR).parent_path();

std::string Doc(const std::string& name) { return ReadBytes(kRoot / "docs" / name); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// Every ```text block of the README is one of the scripts, and each script is
// shown: a script changed in one place only fails here.
TEST(ReadmeScripts, AreTheDocsFilesVerbatim) {
  const std::string readme = ReadBytes(kRoot / "README.md");
  std::set<std::string> blocks;
  const std::string open = "```text\n", close = "```\n";
  for (std::size_t at = readme.find(open); at != std::string::npos; at = readme.find(open, at)) {
    at += open.size();
    const std::size_t end = readme.find(close, at);
    ASSERT_NE(end, std::string::npos);
    blocks.insert(readme.substr(at, end - at));
    at = end;
  }
  EXPECT_EQ(blocks, (std::set<std::string>{Doc("tonight.kvs"), Doc("set-site.kvs")}));
}

TEST(ReadmeScripts, TonightSavesBothViewsWithTheirClockShown) {
  // A screen dump after each picture shows what the picture shows.
  std::string script;
  for (const auto& line : Lines(Doc("tonight.kvs"))) {
    script += line + "\n";
    if (line.rfind("png ", 0) == 0) script += "screen\n";
  }
  const ScriptResult r = RunScript(script, {});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  ASSERT_EQ(r.screens.size(), 2u) << r.out;
  const auto& window = r.screen(1);
  EXPECT_NE(window.Row(24).find("JULIAN:"), std::string::npos) << window.All();
  EXPECT_EQ(window.Text(9, 3, 7), "21:00:0") << "the TIME box\n" << window.All();
  const auto& atlas = r.screen(2);
  EXPECT_NE(atlas.Row(23).find("PRESS E TO EXPLAIN"), std::string::npos) << atlas.All();
  EXPECT_EQ(atlas.Text(2, 70, 7), "21:00:0") << atlas.All();
  for (const char* name : {"south.png", "atlas.png"}) {
    EXPECT_EQ(PngSize(r.File(name)), (std::array<int, 2>{640, 350})) << name;
  }
}

// The keys line after the comment that starts with `marker`, replaced.
void Edit(std::vector<std::string>& lines, const std::string& marker, const std::string& keys) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("# " + marker, 0) != 0) continue;
    for (std::size_t k = i + 1; k < lines.size(); ++k) {
      if (lines[k].rfind("keys ", 0) == 0) {
        lines[k] = "keys " + keys;
        return;
      }
    }
  }
  ADD_FAILURE() << "no keys line after # " << marker;
}

using Star = testing::SkyStar;

struct Site {
  const char* what;
  float timeZone;
  std::array<float, 3> longitude, latitude;  // as typed
  const char* clock;                         // local time
  std::array<int, 5> universal;              // year, month, day, hour, minute
  std::array<Star, 2> stars;                 // one east, one west of the meridian
};

std::string Keys(const std::array<float, 3>& parts) {
  std::string keys;
  for (float p : parts) {
    std::ostringstream text;
    text << p;
    keys += text.str() + "{ENTER}";
  }
  return keys;
}

double Degrees(const std::array<float, 3>& parts) { return parts[0] + parts[1] / 60.0 + parts[2] / 3600.0; }

// The site typed into set-site.kvs, then a fresh start at a fixed clock: each
// star's altitude and azimuth, read from the plot window after F, must be where
// libnova puts that position for the site and moment. A wrong sign of the zone,
// longitude or latitude, or a SAVE of converted coordinates, moves the stars by
// degrees; the bound is the read-out's tenth of a degree and the conversion's
// own small error.
TEST(ReadmeScripts, SetSiteStoresASiteThatPutsTheStarsWhereTheyAre) {
  // Greenwich time stays on the local date at both moments: the sidereal time
  // is counted from the local date, so across Greenwich midnight it would be a
  // day's drift (4 minutes of time) off.
  const std::array<Site, 2> sites = {{
      {"Sydney (south, east)", -10, {151, 12, 0}, {-33, -52, 0}, "2026-01-15 21:00:00",
       {2026, 1, 15, 11, 0}, {{{"SIRIUS", 6.7525, -16.7161}, {"ACHERNAR", 1.6286, -57.2367}}}},
      {"New York (north, west)", 5, {74, 0, 21}, {40, 42, 46}, "2026-02-10 18:30:00",
       {2026, 2, 10, 23, 30}, {{{"BETELGEUSE", 5.9195, 7.4069}, {"HAMAL", 2.1196, 23.4625}}}},
  }};
  const std::string bundled = ReadBytes(kRoot / "data" / "ASTRO.DAT");
  for (const Site& site : sites) {
    SCOPED_TRACE(site.what);
    std::vector<std::string> lines = Lines(Doc("set-site.kvs"));
    std::ostringstream zone;
    zone << site.timeZone;
    Edit(lines, "TIME ZONE", zone.str() + "{ENTER}");
    Edit(lines, "LONGITUDE", Keys(site.longitude));
    Edit(lines, "LATITUDE", Keys(site.latitude));
    const ScriptResult saved = RunScript(Joined(lines), {{"ASTRO.DAT", bundled}});
    ASSERT_EQ(saved.exitStatus, 0) << saved.out << saved.err;

    // The objects are saved as they were loaded: right ascensions and
    // declinations, without the computed bodies.
    const std::string file = saved.File("ASTRO.DAT");
    const auto records = [](const std::string& bytes) {
      std::size_t at = 0;
      for (int line = 0; line < 11 && at != std::string::npos; ++line) at = bytes.find('\n', at) + 1;
      return bytes.substr(at);
    };
    EXPECT_TRUE(records(file) == records(bundled)) << "the saved objects differ from the bundled ones";

    const double east = site.timeZone < 0 ? 1 : -1;
    testing::ExpectStarsWhereTheReferencePutsThem(file, site.clock, site.universal, east * Degrees(site.longitude),
                                                  Degrees(site.latitude), {site.stars.begin(), site.stars.end()});
  }
}

}  // namespace
}  // namespace korvelin
