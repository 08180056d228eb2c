// The eclipse finder: the search end to end through the scripted runner, and
// the flagged days of eleven years against the real eclipses of that span
// (the one-day test on its own is in tests/model/eclipse).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "eclipse/EclipseFinder.h"
#include "model/astro/Time.h"
#include "text/Error.h"

namespace korvelin {
namespace {

using testing::DataFile;
using testing::RunScript;
using testing::Screen;

// --- End to end ----------------------------------------------------------------

const std::string kMessage = "POSSIBLE ECLIPSE ON THIS DATE";

std::string Padded(std::string text, int columns = 80) {
  const int cells = static_cast<int>(Screen::Cells(text).size());
  if (cells < columns) text += std::string(static_cast<std::size_t>(columns - cells), ' ');
  return text;
}

// From start-up to the PLOTTER menu, then ECLIPSE with the given answers
// (year, month, Sun-Moon window, node window; empty keeps the value).
std::string StartSearch(const std::string& answers) {
  return "clock 1990-01-01 00:00:00\n"
         "keys {ESC}{ESC}{ESC}\n"
         "until Q U I T [F9]\n"
         "keys {F4}{F5}" + answers + "\n";
}

// The date the finder shows on row 8 as "MM/DD".
std::string ShownDate(const Screen& s) {
  std::string month = s.Text(8, 26, 2), day = s.Text(8, 32, 2);
  if (month[0] == ' ') month[0] = '0';
  if (day[0] == ' ') day[0] = '0';
  return month + "/" + day;
}

TEST(EclipseScript, NineteenNinetyStopsOnItsFiveEclipseDaysAndNoOther) {
  std::string script = StartSearch("{ENTER}{ENTER}{ENTER}{ENTER}");
  for (int stop = 0; stop < 5; ++stop) script += "until " + kMessage + "\nscreen\nkeys x\n";
  // "PRESS ANY KEY" on row 22 with its blanks: the end of the search. A sixth
  // stop would show it on row 21 first and be caught by the last screen.
  script += "until PRESS ANY KEY\nscreen\nkeys x\nuntil P     L\nscreen\n";
  const auto r = RunScript(script, {DataFile("eclipse_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  ASSERT_EQ(r.screens.size(), 7u) << r.out;

  const std::array<const char*, 5> expected{"01/27", "02/10", "02/25", "07/22", "08/07"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Screen& s = r.screen(static_cast<int>(i) + 1);
    EXPECT_EQ(ShownDate(s), expected[i]) << s.All();
    EXPECT_EQ(s.Text(8, 38, 4), "1990");
    EXPECT_EQ(s.Row(21), Padded(std::string(33, ' ') + "PRESS ANY KEY"));
    EXPECT_EQ(s.Row(22), Padded(""));
    EXPECT_EQ(s.Row(23), Padded(std::string(24, ' ') + kMessage));
  }

  // The screen of the first stop, as the user reads it.
  const Screen& first = r.screen(1);
  EXPECT_EQ(first.Row(2), Padded(" YEAR :" + std::string(39, ' ') + "1990"));
  EXPECT_EQ(first.Row(3), Padded(" MONTH :" + std::string(38, ' ') + "1"));
  EXPECT_EQ(first.Row(4), Padded(" SUN-MOON WINDOW :" + std::string(28, ' ') + "+0.400"));
  EXPECT_EQ(first.Row(5), Padded(" NODE WINDOW :" + std::string(32, ' ') + "+1.200"));
  const std::array<std::pair<int, const char*>, 5> labels{
      {{10, "SUN-12 :"}, {12, "SUN :"}, {14, "MOON :"}, {16, "ASCENDING NODE :"}, {18, "DESCENDING NODE :"}}};
  for (const auto& [row, label] : labels) {
    EXPECT_EQ(first.Text(row, 26, static_cast<int>(std::string(label).size())), label) << row;
    // A right ascension in hours with the forced sign, three decimals.
    const std::string value = first.Text(row, 46, 7);
    EXPECT_TRUE(value[3] == '.' && (value[0] == '+' || value[1] == '+')) << row << ": " << value;
  }
  // Sun and Moon within 0.4 h; the Moon within 1.2 h of the ascending node.
  const double sun = std::stod(first.Text(12, 47, 6)), moon = std::stod(first.Text(14, 47, 6));
  const double node = std::stod(first.Text(16, 47, 6));
  EXPECT_LT(std::abs(sun - moon), 0.4);
  EXPECT_LT(std::abs(node - moon), 1.2);

  const Screen& end = r.screen(6);
  EXPECT_EQ(ShownDate(end), "12/31");
  EXPECT_EQ(end.Row(22), Padded(std::string(33, ' ') + "PRESS ANY KEY"));
  EXPECT_EQ(end.Row(23), Padded(""));
  // Back on the PLOTTER menu with the arrow on E C L I P S E.
  EXPECT_EQ(r.screen(7).Text(15, 32, 1), "\u2192");
}

TEST(EclipseScript, BothNodesNearShowTheMessageTwiceOnTheSameDay) {
  // A node window of 24 h takes in both nodes on every day near a syzygy.
  const auto r = RunScript(StartSearch("{ENTER}{ENTER}{ENTER}24{ENTER}") + "until " + kMessage +
                               "\nscreen\nkeys x\nscreen\nkeys x\nscreen\n",
                           {DataFile("eclipse_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  ASSERT_EQ(r.screens.size(), 3u) << r.out;
  const std::string day = ShownDate(r.screen(1));
  EXPECT_EQ(ShownDate(r.screen(2)), day);
  EXPECT_EQ(r.screen(2).Text(23, 25, 29), kMessage);
  // After the second key the walk goes on to the next day, message cleared.
  EXPECT_NE(ShownDate(r.screen(3)), day);
  EXPECT_EQ(r.screen(3).Row(23), Padded(""));
  EXPECT_EQ(r.screen(3).Row(22), Padded(std::string(33, ' ') + "PRESS Q TO EXIT"));
}

TEST(EclipseScript, QLeavesAtOnceAndTheObserverKeepsThatMonth) {
  // Searching from July, q is read on the first day; the next search offers
  // July as its month, and a year typed once stays.
  const auto r = RunScript(StartSearch("1995{ENTER}7{ENTER}{ENTER}{ENTER}q") +
                               "until P     L\nscreen\nkeys {F5}{ENTER}\nscreen\n",
                           {DataFile("eclipse_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  ASSERT_EQ(r.screens.size(), 2u) << r.out;
  EXPECT_EQ(r.screen(1).Text(15, 32, 1), "\u2192");
  EXPECT_EQ(r.screen(2).Text(2, 46, 6), " 1995 ");
  EXPECT_EQ(r.screen(2).Text(3, 46, 3), " 7 ");
}

TEST(EclipseFinderTest, TheDailyEntriesRunOutOfSlotsThroughTheErrorCode) {
  // Each day appends a SUN and a MOON entry after the catalogue. From 4997:
  // day 1 ends at 4999, day 2 at 5001 and is held at the capacity of 5000,
  // day 3 puts the Sun in slot 5001 and has no slot for the Moon.
  testing::Rig rig;
  ProgramState& s = rig.state;
  s.catalogue.baseCount = 2;
  s.catalogue.count = 4997;
  s.observer.year = 1990, s.observer.month = 1, s.observer.day = 15;
  rig.backend.Type("\r\r\r\r");
  try {
    RunEclipseFinder(s);
    FAIL() << "the search ran on past the last slot";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kSubscriptOutOfRange);
  }
  EXPECT_EQ(s.observer.day, 3);
  EXPECT_EQ(s.catalogue.count, 5001);
  // Day 3's Sun took the slot of day 2's Moon.
  const std::array<const char*, 4> names{"SUN", "MOON", "SUN", "SUN"};
  for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(s.catalogue.name[4998 + k].str(), names[k]) << 4998 + k;
}

TEST(EclipseFinderTest, AFirstMonthPastDecemberSearchesNothingAndANegativeOneFails) {
  {
    testing::Rig rig;
    ProgramState& s = rig.state;
    s.observer.year = 1990, s.observer.month = 5, s.observer.day = 9;
    rig.backend.Type("\r13\r\r\rx");
    RunEclipseFinder(s);
    EXPECT_EQ(s.catalogue.count, 0);
    EXPECT_EQ(s.observer.month, 5);
    EXPECT_EQ(s.observer.day, 9);
    EXPECT_EQ(s.menu.menuRow, 15);
  }
  {
    testing::Rig rig;
    rig.backend.Type("\r-1\r\r\r");
    try {
      RunEclipseFinder(rig.state);
      FAIL() << "a negative month was searched";
    } catch (const KorvelinError& e) {
      EXPECT_EQ(e.code(), code::kSubscriptOutOfRange);
    }
  }
}

// --- Eleven years against the real eclipses ------------------------------------

struct RealEclipse {
  double julianDay;  // of the date at 0 h
  std::string date;
  char body;  // S solar, L lunar
  std::string type;
};

std::vector<RealEclipse> ReadCanon() {
  std::ifstream in(std::filesystem::path(KORVELIN_TEST_DATA_DIR) / "eclipse_data/eclipses-1990-2000.txt");
  std::vector<RealEclipse> list;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    RealEclipse e;
    fields >> e.date >> e.body >> e.type;
    const float y = std::stof(e.date.substr(0, 4)), m = std::stof(e.date.substr(5, 2)),
                d = std::stof(e.date.substr(8, 2));
    e.julianDay = JulianDate(y, m, d, 0, 0);
    list.push_back(e);
  }
  return list;
}

TEST(EclipseEvents, ElevenYearsAgainstTheCanon) {
  const std::vector<RealEclipse> canon = ReadCanon();
  ASSERT_EQ(canon.size(), 50u);

  // The finder's walk at 0 h UT, every day it examines (no 29 February).
  testing::Rig rig;
  ProgramState& state = rig.state;
  ObserverSettings& o = state.observer;
  o.hour = o.minute = o.timeZone = 0;
  std::vector<double> flagged;  // Julian days of flagged days
  for (int year = 1990; year <= 2000; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= kMonthLengths[month]; ++day) {
        o.year = static_cast<float>(year);
        o.month = static_cast<float>(month);
        o.day = static_cast<float>(day);
        state.catalogue.count = 0;
        const EclipseVerdict v = JudgeEclipseDay(ComputeEclipseDay(state.observer, state.solar, state.catalogue), 0.4f, 1.2f);
        if (v.nearAscending || v.nearDescending)
          flagged.push_back(JulianDate(o.year, o.month, o.day, 0, 0));
      }
    }
  }

  // A real eclipse is found when a flagged day lies within two days of it; a
  // flagged day with no eclipse that near is a false alarm.
  constexpr double kMatchDays = 2;
  int found = 0;
  std::string missed;
  std::vector<bool> used(flagged.size(), false);
  for (const auto& e : canon) {
    bool hit = false;
    for (std::size_t i = 0; i < flagged.size(); ++i) {
      if (std::abs(flagged[i] - e.julianDay) <= kMatchDays) {
        hit = true;
        used[i] = true;
      }
    }
    if (hit) {
      ++found;
    } else {
      missed += " " + e.date + " " + e.body + " " + e.type + "\n";
    }
  }
  int falseAlarms = 0;
  for (bool u : used) falseAlarms += u ? 0 : 1;
  const int missedCount = static_cast<int>(canon.size()) - found;
  const std::string summary = "found " + std::to_string(found) + ", missed " + std::to_string(missedCount) +
                              ", false alarms " + std::to_string(falseAlarms) + " of " +
                              std::to_string(flagged.size()) + " flagged days; missed:\n" + missed;
  // Measured with the default windows: 40 found, 10 missed (mostly
  // penumbral or partial lunar eclipses and eclipses far from a node), 11
  // false alarms. The theory judges right ascension alone and ignores the
  // Moon's latitude, so the limits leave a little room but catch a theory
  // or a window test that has gone wrong.
  EXPECT_GE(found, 38) << summary;
  EXPECT_LE(missedCount, 12) << summary;
  EXPECT_LE(falseAlarms, 14) << summary;
}

}  // namespace
}  // namespace korvelin
