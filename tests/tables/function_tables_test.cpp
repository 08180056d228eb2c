// Function tables: whole tables end to end through the scripted runner (the
// entries read back from a saved catalogue), and a table that runs out of
// catalogue slots. The clock steps and the calendar conversion on their own
// are in tests/model/tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "model/astro/Horizon.h"
#include "model/astro/Time.h"
#include "model/solar/CatalogueBodies.h"
#include "model/solar/SunMoon.h"
#include "tables/FunctionTables.h"
#include "text/Answers.h"
#include "text/Error.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"

namespace korvelin {
namespace {

using testing::DataFile;
using testing::RunScript;
using testing::Screen;

// --- End to end -------------------------------------------------------------------------

struct Moment {
  // Plain floats like the observer's own clock fields, so a moment can be assigned to them and
  // compared with them exactly. There is no seconds field.
  float year, month, day, hour, minute;
};

std::string Padded(std::string text, int columns = 80) {
  // Counts characters, not bytes: an arrow takes three bytes in UTF-8 but fills one screen column.
  // Text already wider than `columns` is returned uncut.
  const int cells = static_cast<int>(Screen::Cells(text).size());
  if (cells < columns) text += std::string(static_cast<std::size_t>(columns - cells), ' ');
  return text;
}

const std::string kArrow = "\u2192";

// Start-up at 21:07 on 14 March 2026 at Greenwich, on to the main menu, then FUNCTION.
std::string ToFunction() {
  // The `until` line holds {F7} back until the main menu is up. The text ends in a newline so that
  // a caller can append its own script lines directly.
  return "clock 2026-03-14 21:07:30\nkeys {ESC}{ESC}{ESC}\nuntil Q U I T [F9]\nkeys {F7}\n";
}

// Saves the catalogue as T.DAT from the main menu and returns there.
const char* kSave = "until Q U I T [F9]\nkeys {F3}{F3}T.DAT{ENTER}\nuntil S A V E\nkeys {ESC}\nuntil Q U I T [F9]\n";

// What x and y mean depends on the table's first choice: azimuth and altitude for H, right
// ascension and declination for C.
struct Entry {
  double x, y, magnitude;
  std::string name;
};

struct SavedCatalogue {
  std::vector<double> observer;  // the first header line
  std::vector<Entry> entries;
};

SavedCatalogue ReadSaved(const std::string& bytes) {
  SavedCatalogue saved;
  std::istringstream in(bytes);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    // getline cuts at the line feed only, so the carriage return of a CR LF ending would otherwise
    // stay in the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n == 1) {
      for (const auto& f : SplitInputFields(line)) saved.observer.push_back(ParseNumber(f));
    } else if (n > 11) {
      // `at(3)` throws on a line with fewer than four fields, which also covers the unchecked
      // indices 0 to 2 below.
      const auto f = SplitInputFields(line);
      std::string name = f.at(3);
      if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
      saved.entries.push_back({ParseNumber(f[0]), ParseNumber(f[1]), ParseNumber(f[2]), name});
    }
  }
  return saved;
}

// The places the tables must hold, computed directly for a moment at the
// fixture's site: right ascension and declination, or azimuth and altitude.
struct Place {
  double x, y;
  // Meaningful only for a celestial place of the Moon; a horizon place returns 0 here.
  float fraction;  // the Moon's illuminated fraction
};

Place PlaceAt(const Moment& m, bool moon, bool horizon) {
  testing::Rig rig;
  ProgramState& s = rig.state;
  ObserverSettings& o = s.observer;
  o.year = m.year, o.month = m.month, o.day = m.day, o.hour = m.hour, o.minute = m.minute;
  o.timeZone = 0;
  o.latitudeDeg = 51, o.latitudeMin = 28, o.latitudeSec = 38;
  if (moon) {
    ComputeMoon(s.observer, s.solar, s.catalogue);
  } else {
    ComputeSun(s.observer, s.catalogue);
  }
  const double ra = o.raHour + o.raMin / 60.0 + o.raSec / 3600.0;
  const double dec = o.decDeg + o.decMin / 60.0 + o.decSec / 3600.0;
  if (!horizon) return {s.catalogue.coordX[1], s.catalogue.coordY[1], s.solar.lunar.illuminatedFraction};
  s.time = SiderealTimeOf(s.observer);
  s.conversion = HorizonPlaceOf(s.time, s.observer, ra, dec);
  return {s.conversion.azimuth, s.conversion.altitude, 0};
}

TEST(FunctionScript, DefaultsWithTheSunAddTwentyFourEntriesOneHourApart) {
  const auto r = RunScript(ToFunction() + "keys {ENTER}{ENTER}{ENTER}{ENTER}{ENTER}\nscreen\n"
                                          "keys {ENTER}\nscreen\nkeys {F9}\n" + kSave,
                           {DataFile("tables_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;

  // The questions, each default on the right; row 15 stays empty.
  const Screen& questions = r.screen(1);
  EXPECT_EQ(questions.Row(3), Padded(std::string(24, ' ') + "JULIAN->CALENDAR [Y/N]"));
  // Prompts from column 25, defaults at column 57.
  const std::array<std::tuple<int, const char*, const char*>, 5> rows{{
      {7, "CELESTIAL OR HORIZON [C/H]  ", "H"},
      {9, "FUNC DAY/HOUR   [D/H]       ", "H"},
      {11, "STEP  + [0...100]           ", "1"},
      {13, "ALTITUDE STOP [N/-90..90]   ", "N"},
      {17, "#ITERATIONS  [1...365]      ", "24"}}};
  for (const auto& [row, prompt, fallback] : rows)
    EXPECT_EQ(questions.Row(row), Padded(std::string(24, ' ') + prompt + "    " + fallback)) << row;
  EXPECT_EQ(questions.Row(15), Padded(""));
  // The body menu starts on SUN.
  EXPECT_EQ(r.screen(2).Text(15, 32, 13), kArrow + "  S U N [F9]") << r.screen(2).All();

  const SavedCatalogue saved = ReadSaved(r.File("T.DAT"));
  ASSERT_EQ(saved.entries.size(), 26u);  // the two loaded objects, then the table
  EXPECT_EQ(saved.entries[0].name, "SIRIUS");
  // The clock stands 24 hours on from the start.
  EXPECT_EQ((std::vector<double>(saved.observer.begin(), saved.observer.begin() + 6)),
            (std::vector<double>{2026, 3, 15, 0, 21, 7}));
  for (int k = 0; k < 24; ++k) {
    const Moment m = k < 3 ? Moment{2026, 3, 14, 21.0f + static_cast<float>(k), 7}
                                : Moment{2026, 3, 15, static_cast<float>(k) - 3.0f, 7};
    const Place p = PlaceAt(m, false, true);
    const Entry& e = saved.entries[static_cast<std::size_t>(2 + k)];
    EXPECT_EQ(e.name, "SUN");
    EXPECT_EQ(e.magnitude, 99);
    EXPECT_NEAR(e.x, p.x, 1e-4) << "azimuth, hour " << k;
    EXPECT_NEAR(e.y, p.y, 1e-4) << "altitude, hour " << k;
  }
}

TEST(FunctionScript, ACelestialTableOfTheMoonInStepsOfTenDays) {
  // From 14 March: 24 March, then 34 lands on 1 April, 11 and 21 April, and
  // the clock ends on 1 May (31 April lands there).
  const auto r = RunScript(ToFunction() + "keys {ENTER}C{ENTER}D{ENTER}10{ENTER}{ENTER}5{ENTER}{F10}\n" + kSave,
                           {DataFile("tables_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  const SavedCatalogue saved = ReadSaved(r.File("T.DAT"));
  ASSERT_EQ(saved.entries.size(), 7u);
  EXPECT_EQ((std::vector<double>(saved.observer.begin(), saved.observer.begin() + 6)),
            (std::vector<double>{2026, 5, 1, 0, 21, 7}));
  const std::array<Moment, 5> days{{{2026, 3, 14, 21, 7}, {2026, 3, 24, 21, 7}, {2026, 4, 1, 21, 7},
                                    {2026, 4, 11, 21, 7}, {2026, 4, 21, 21, 7}}};
  for (std::size_t k = 0; k < days.size(); ++k) {
    const Place p = PlaceAt(days[k], true, false);
    const Entry& e = saved.entries[2 + k];
    EXPECT_EQ(e.name, "MOON" + NumberText(p.fraction).substr(0, 3)) << k;
    EXPECT_EQ(e.magnitude, 99);
    EXPECT_NEAR(e.x, p.x, 1e-5) << "right ascension, step " << k + 1;
    EXPECT_NEAR(e.y, p.y, 1e-5) << "declination, step " << k + 1;
  }
}

TEST(FunctionScript, APlanetEntryCarriesItsNameAndDistance) {
  const auto r = RunScript(ToFunction() + "keys {ENTER}{ENTER}{ENTER}{ENTER}{ENTER}3{ENTER}{F4}\n" + kSave,
                           {DataFile("tables_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  const SavedCatalogue saved = ReadSaved(r.File("T.DAT"));
  ASSERT_EQ(saved.entries.size(), 5u);
  for (std::size_t k = 2; k < 5; ++k) {
    const std::string& name = saved.entries[k].name;
    // "JUPITER", five characters of the distance, "AU", five of the diameter, "arcsec".
    EXPECT_EQ(name.substr(0, 8), "JUPITER ") << name;
    EXPECT_EQ(name.substr(12, 2), "AU") << name;
    EXPECT_EQ(name.substr(19), "arcsec") << name;
    EXPECT_EQ(saved.entries[k].magnitude, 99);
  }
  // Azimuths an hour apart: a planet moves with the sky.
  EXPECT_GT(std::abs(saved.entries[3].x - saved.entries[2].x), 5);
}

struct StopCase {
  const char* clock;
  const char* keys;  // table kind, step kind, step, stop value, iterations, body
  // Counts the table's own entries, without the two loaded objects.
  std::size_t entries;
  const char* why;
};

TEST(FunctionScript, TheAltitudeStopEndsTheTableOnceTheValueMovesPastIt) {
  // The Sun at Greenwich on 14 March: from 21:07 sinking to -40.7 at 00:07,
  // then rising: -2.0 at 06:07, +7.3 at 07:07, 24.1 at 09:07, 30.6 at 10:07.
  const char* kEvening = "2026-03-14 21:07:30";
  const char* kMorning = "2026-03-15 07:07:30";
  const std::array<StopCase, 8> cases{{
      {kEvening, "{ENTER}{ENTER}{ENTER}0{ENTER}{ENTER}{F9}", 2, "already below 0 and sinking"},
      {kMorning, "{ENTER}{ENTER}{ENTER}0{ENTER}{ENTER}{F9}", 2, "already above 0 and rising"},
      {kEvening, "{ENTER}{ENTER}{ENTER}-35{ENTER}{ENTER}{F9}", 3, "sinking past -35 at 23:07"},
      {kEvening, "{ENTER}{ENTER}{ENTER}-50{ENTER}{ENTER}{F9}", 5, "never below -50; rising above it at 01:07"},
      {kMorning, "{ENTER}{ENTER}{ENTER}30{ENTER}{ENTER}{F9}", 4, "rising past 30 at 10:07"},
      {kEvening, "{ENTER}{ENTER}{ENTER}n{ENTER}{ENTER}{F9}", 24, "no stop test"},
      // No body: the single object's declination stays the same, and equal
      // values never stop.
      {kEvening, "C{ENTER}{ENTER}{ENTER}-90{ENTER}{ENTER}{ESC}", 24, "an unchanged value"},
      {kEvening, "{ENTER}{ENTER}{ENTER}0{ENTER}1{ENTER}{F9}", 1, "one step alone never stops"},
  }};
  for (const auto& c : cases) {
    const auto r = RunScript(std::string("clock ") + c.clock +
                                 "\nkeys {ESC}{ESC}{ESC}\nuntil Q U I T [F9]\nkeys {F7}{ENTER}" + c.keys + "\n" + kSave,
                             {DataFile("tables_data", "ASTRO.DAT")});
    ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
    EXPECT_EQ(ReadSaved(r.File("T.DAT")).entries.size(), 2 + c.entries) << c.clock << " stop " << c.keys << ": " << c.why;
  }
}

TEST(FunctionScript, JulianToCalendarShowsTheDateAndQLeavesTheCatalogueAlone) {
  const auto r = RunScript(ToFunction() + "keys Y{ENTER}\nscreen\nkeys 2451545{ENTER}\nscreen\nkeys x\n"
                                          "until Q U I T [F9]\nscreen\nkeys {F7}q{ENTER}\n" + kSave + "screen\n",
                           {DataFile("tables_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  EXPECT_EQ(r.screen(1).Row(2), Padded(std::string(29, ' ') + "JULIAN DATE"));
  const Screen& s = r.screen(2);
  EXPECT_EQ(s.Row(2), Padded(std::string(29, ' ') + "JULIAN DATE 2451545"));
  EXPECT_EQ(s.Row(4), Padded(std::string(29, ' ') + "MONTH   1"));
  EXPECT_EQ(s.Row(5), Padded(std::string(29, ' ') + "DY      1.5"));
  EXPECT_EQ(s.Row(6), Padded(std::string(29, ' ') + "YEAR    2000"));
  EXPECT_EQ(s.Row(7), Padded(std::string(29, ' ') + "HOUR    12"));
  EXPECT_EQ(s.Row(24), Padded(std::string(33, ' ') + "PRESS ANY KEY"));
  EXPECT_EQ(r.screen(3).Text(18, 32, 1), kArrow);
  // Q at the first question: the ten bodies of start-up are still there.
  const SavedCatalogue saved = ReadSaved(r.File("T.DAT"));
  EXPECT_EQ(saved.entries.size(), 12u);
  EXPECT_EQ(saved.entries.back().name, "SUN");
  EXPECT_EQ(r.screen(4).Text(10, 32, 1), kArrow);  // the SAVE returned on FILE
}

// From 4990 the table can fill slots 4991 to 5001, which is 11 entries; the twelfth of the default
// 24 finds no slot and raises the error.
TEST(FunctionTablesTest, ATableBeyondTheLastSlotFailsKeepingItsEntries) {
  testing::Rig rig;
  ProgramState& s = rig.state;
  s.catalogue.baseCount = s.catalogue.count = 4990;
  s.observer.year = 2026, s.observer.month = 3, s.observer.day = 14;
  // The keys are queued before the call because it runs to its end in this thread: six returns for
  // the six questions, then F9 for the Sun.
  rig.backend.Type("\r\r\r\r\r\r").Keys({testing::key::F(9)});
  try {
    RunFunctionTables(s);
    FAIL() << "the table ran past slot 5001";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kSubscriptOutOfRange);
  }
  // The rig is declared outside the try block, so the state can still be inspected after the
  // throw. Slots count from 1, which makes the last entry's index equal to the count.
  EXPECT_EQ(s.catalogue.count, 5001);
  EXPECT_EQ(s.catalogue.name[5001].str(), "SUN");
}

}  // namespace
}  // namespace korvelin
