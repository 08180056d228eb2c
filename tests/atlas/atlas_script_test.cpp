// The atlas end to end through the scripted runner: its screen texts and the
// pixels of the disc, the points, the cursor, the rings and the indicator.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/ScriptRun.h"

namespace korvelin {
namespace {

using testing::DataFile;
using testing::FixtureFile;
using testing::RawScreen;
using testing::RunScript;
using testing::Screen;
using testing::ScriptResult;

constexpr int kPointColour = 7, kAxisColour = 11, kCursorColour = 12, kGroupColour = 4;

// ATLAS.DAT is also the default catalogue, so start-up has something to show;
// the tests recall it so that its positions are used as they stand.
std::vector<FixtureFile> Files() {
  return {DataFile("atlas_data", "ATLAS.DAT"), DataFile("atlas_data", "LOW.DAT"),
          DataFile("atlas_data", "ATLAS.DAT", "ASTRO.DAT")};
}

const std::string kClock = "clock 2026-03-14 21:07:30\n";

// From start-up to the main menu, CLEAR and RECALL of `file`, then PLOTTER
// and ATLAS, one second after the atlas has drawn.
std::string IntoAtlas(const std::string& file = "ATLAS.DAT") {
  return kClock +
         "keys {ESC}{ESC}{ESC}\n"
         "until Q U I T [F9] 10\n"
         "keys {F2}{F6}{ESC}{F3}{F2}" +
         file +
         "{ENTER}{ESC}{F4}\n"
         "until R E T U R N <ESC> 10\n"
         "keys {F4}\n"
         "until PRESS E TO EXPLAIN 10\n"
         "wait 1\n";
}

class Raw : public RawScreen {
 public:
  explicit Raw(RawScreen raw) : RawScreen(std::move(raw)) {}
  // Pixels of `colour` in the part of the screen no text of the atlas covers:
  // inside the W and E labels, below row 2 and above row 23.
  int CountInSky(int colour) const { return CountIn(122, 28, 519, 307, colour); }
  bool SameFromRow3(const Raw& other) const { return SameFromRow(28, other); }
};

Raw RawFile(const ScriptResult& r, const std::string& name) { return Raw(r.Raw(name)); }

// The listed objects of ATLAS.DAT in list order and the pixels their world
// points round to: x = (wx + 160) * 639 / 320, y = (wy + 110) * 349 / 220.
struct ListedPoint {
  const char* name;
  int x, y;
};
constexpr std::array<ListedPoint, 6> kListed{{
    {"ZENITH", 320, 174},      // altitude 90: the centre (0, 0)
    {"EAST HIGH", 409, 175},   // azimuth 90, altitude 45: (45, 0)
    {"M31 GALAXY", 335, 104},  // azimuth 10, altitude 45: up and a little right
    {"M3", 263, 191},          // azimuth 250, altitude 60: west, a little south
    {"SUN", 340, 268},         // azimuth 170, altitude 30: south
    {"C 14", 404, 107},        // azimuth 45, altitude 30: north-east
}};

std::string NameField(const std::string& name) { return name + std::string(34 - name.size(), ' '); }

TEST(AtlasScript, OpeningDrawsTheSkyAboveTheHorizonAsADiscNorthUpEastRight) {
  const auto r = RunScript(IntoAtlas() + "wait 1\nscreen\nraw open.raw\nquit\n", Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Screen& s = r.screen(1);
  EXPECT_EQ(s.Text(2, 40, 1), "N");
  EXPECT_EQ(s.Text(24, 40, 1), "S");
  EXPECT_EQ(s.Text(13, 67, 1), "E");
  EXPECT_EQ(s.Text(13, 15, 1), "W");
  EXPECT_EQ(s.Text(11, 3, 10), "MAGNITUDE:");
  EXPECT_EQ(s.Text(15, 3, 9), "ALTITUDE:");
  EXPECT_EQ(s.Text(19, 3, 8), "AZIMUTH:");
  EXPECT_EQ(s.Text(23, 60, 18), "PRESS E TO EXPLAIN");
  EXPECT_EQ(s.Text(2, 70, 6), "21:07:") << "the clock ticks at row 2, column 70";
  // The 54-character header is centred from column 13 (40 - 27), its first
  // character the blank before the month.
  EXPECT_EQ(s.Text(1, 1, 13), std::string(13, ' '));
  EXPECT_EQ(s.Text(1, 14, 13), "3 - 14 - 2026") << s.All();

  const Raw raw = RawFile(r, "open.raw");
  for (const auto& p : kListed) EXPECT_EQ(raw.At(p.x, p.y), kPointColour) << p.name;
  // Only those six: the object exactly on the horizon and the one below it
  // are left out.
  EXPECT_EQ(raw.CountInSky(kPointColour), 6);
  // Horizon circles of radius 96 and 97 (192 and 194 pixels to the right of
  // the centre), the outline of the whole world window and a read-out box.
  EXPECT_EQ(raw.At(512, 174), kAxisColour);
  EXPECT_EQ(raw.At(514, 174), kAxisColour);
  EXPECT_EQ(raw.At(513, 174), 0);
  EXPECT_EQ(raw.At(0, 0), kAxisColour);
  EXPECT_EQ(raw.At(639, 349), kAxisColour);
  EXPECT_EQ(raw.At(12, 130), kAxisColour);
}

TEST(AtlasScript, CursorStepsThroughTheListWrappingAtBothEnds) {
  const auto r = RunScript(IntoAtlas() +
                               "keys mkhp\nwait 1\nscreen\n"                     // 1: nothing
                               "keys {RIGHT}\nwait 1\nscreen\nraw first.raw\n"   // 2: ZENITH
                               "keys {LEFT}\nwait 1\nscreen\nraw back.raw\n"     // 3: wraps to C 14
                               "keys {DOWN}\nwait 1\nscreen\n"                   // 4: SUN
                               "keys {UP}{RIGHT}\nwait 1\nscreen\nraw wrap.raw\n"  // 5: past C 14 to ZENITH
                               "keys Y\nwait 1\nscreen\nquit\n",                 // 6: EAST HIGH
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  struct Readout {
    int screen;
    std::string name, magnitude, altitude, azimuth;
  };
  // Altitude: "###.#" after a forward step, "####.#" (one column further
  // right) after a backward one, whose last digit a later forward step blanks
  // (ZENITH after C 14 must not read 90.00); a magnitude of 99 shows nine
  // blanks.
  const std::array<Readout, 5> readouts{{
      {2, "ZENITH", "  5.0    ", " 90.0 ", "   0.0"},
      {3, "C 14", "  2.0    ", "  30.0", "  45.0"},
      {4, "SUN", std::string(9, ' '), "  30.0", " 170.0"},
      {5, "ZENITH", "  5.0    ", " 90.0 ", "   0.0"},
      {6, "EAST HIGH", "  5.0    ", " 45.0 ", "  90.0"},
  }};
  EXPECT_EQ(r.screen(1).Text(2, 2, 34), std::string(34, ' ')) << "lower-case arrow letters do nothing";
  for (const auto& e : readouts) {
    const Screen& s = r.screen(e.screen);
    EXPECT_EQ(s.Text(2, 2, 34), NameField(e.name)) << e.screen;
    EXPECT_EQ(s.Text(12, 3, 9), e.magnitude) << e.screen;
    EXPECT_EQ(s.Text(16, 3, 6), e.altitude) << e.screen;
    EXPECT_EQ(s.Text(20, 3, 6), e.azimuth) << e.screen;
  }
  const ListedPoint& zenith = kListed[0];
  const ListedPoint& last = kListed[5];
  const Raw first = RawFile(r, "first.raw"), back = RawFile(r, "back.raw"), wrap = RawFile(r, "wrap.raw");
  EXPECT_EQ(first.At(zenith.x, zenith.y), kCursorColour);
  EXPECT_EQ(back.At(last.x, last.y), kCursorColour);
  EXPECT_EQ(back.At(zenith.x, zenith.y), kPointColour) << "entry 1 gets its plain point back";
  EXPECT_EQ(wrap.At(zenith.x, zenith.y), kCursorColour);
  EXPECT_EQ(wrap.At(last.x, last.y), kPointColour) << "the last entry gets its plain point back";
}

TEST(AtlasScript, FindWalksToTheFirstListedMatchOrOnceRoundTheList) {
  const auto r = RunScript(IntoAtlas() +
                               "keys F\nuntil FIND :\nscreen\n"
                               "keys m3{ENTER}\nwait 1\nscreen\nraw found.raw\n"
                               "keys Fzzz{ENTER}\nwait 1\nscreen\nraw missed.raw\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Text(2, 50, 29), "FIND :" + std::string(23, ' '));
  // "m3" is compared upper-cased: M31 GALAXY comes before M3 in the list.
  EXPECT_EQ(r.screen(2).Text(2, 2, 34), NameField("M31 GALAXY"));
  EXPECT_EQ(RawFile(r, "found.raw").At(335, 104), kCursorColour);
  // No match: once round, ending highlighted on entry 1.
  EXPECT_EQ(r.screen(3).Text(2, 2, 34), NameField("ZENITH"));
  const Raw missed = RawFile(r, "missed.raw");
  EXPECT_EQ(missed.At(320, 174), kCursorColour);
  EXPECT_EQ(missed.At(335, 104), kPointColour);
}

TEST(AtlasScript, GroupRingsTheObjectsThatShareTheCursorNamesPrefix) {
  const auto r = RunScript(IntoAtlas() + "keys Fm31{ENTER}-\nwait 1\nraw m3.raw\n"
                                         "keys Fc{ENTER}-\nwait 1\nraw all.raw\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // A ring of radius 1 reaches two pixels right of its point.
  auto ringed = [](const Raw& raw, const ListedPoint& p) { return raw.At(p.x + 2, p.y) == kGroupColour; };
  const Raw m3 = RawFile(r, "m3.raw"), all = RawFile(r, "all.raw");
  for (const auto& p : kListed) {
    const bool inGroup = std::string(p.name).starts_with("M3");
    EXPECT_EQ(ringed(m3, p), inGroup) << "M31 GALAXY groups by M3: " << p.name;
    // C 14 has a one-letter first word: every listed object is ringed, and
    // the rings of the first group stay.
    EXPECT_TRUE(ringed(all, p)) << p.name;
  }
}

TEST(AtlasScript, GridKeyHelpAndAFreshOpeningWithoutGridOrRealTime) {
  const auto r = RunScript(IntoAtlas() + "keys GT\nwait 1\nraw before.raw\nscreen\n"
                                         "keys E\nuntil P R E S S\nscreen\nwait 3\nscreen\n"
                                         "keys x\nuntil PRESS E TO EXPLAIN 10\nwait 1\nraw after.raw\n"
                                         "wait 62\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Raw before = RawFile(r, "before.raw"), after = RawFile(r, "after.raw");
  // Grid circles of radius 64 and 31; the indicator rings of radius 4 and 2
  // around (-132, -40), pixel (56, 111).
  for (const auto& [x, y, colour] : std::array<std::array<int, 3>, 4>{
           {{448, 174, kPointColour}, {382, 174, kPointColour}, {64, 111, kCursorColour}, {60, 111, kCursorColour}}}) {
    EXPECT_EQ(before.At(x, y), colour) << x << "," << y;
    EXPECT_EQ(after.At(x, y), 0) << x << "," << y;
  }
  const Screen& help = r.screen(2);
  const std::array<std::pair<int, std::string>, 14> lines{{
      {4, "G     DRAW GRID"},
      {5, "F     FIND OBJECT"},
      {6, ""},
      {7, "T     START REALTIME UPDATE"},
      {8, "V     END REALTIME UPDATE"},
      {9, ""},
      {10, "-     SHOW GROUP OF OBJECTS"},
      {11, "Q     QUIT"},
      {12, ""},
      {13, "\u2191     FAST MOVE"},
      {14, ""},
      {15, "\u2193     FAST MOVE"},
      {16, "\u2192     MOVE CURSOR"},
      {17, "\u2190     MOVE CURSOR"},
  }};
  for (const auto& [row, text] : lines) {
    const std::string cells = help.Text(row, 1, 80);
    const std::string expected = text.empty() ? std::string(80, ' ') : std::string(26, ' ') + text;
    EXPECT_EQ(cells.substr(0, expected.size()), expected) << "row " << row;
  }
  EXPECT_EQ(help.Text(24, 28, 25), "P R E S S   A N Y   K E Y");
  EXPECT_EQ(r.screen(3).All(), help.All()) << "no clock while the key help is shown";
  // Real time is off after the fresh opening: a minute later the header
  // still shows the time of the one step T made.
  EXPECT_NE(r.screen(1).Row(1).find("21 :  17"), std::string::npos) << r.screen(1).All();
  EXPECT_NE(r.screen(4).Row(1).find("21 :  17"), std::string::npos) << r.screen(4).All();
}

TEST(AtlasScript, RealTimeStepsAtTheDelayUntilVAndErasesTheOldPoints) {
  const auto r = RunScript(IntoAtlas() + "keys T\nwait 1\nscreen\nraw on.raw\n"
                                         "wait 61\nscreen\nkeys V\nwait 1\nraw off.raw\nwait 62\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const std::array<std::string, 3> headers{"21 :  17", "21 :  27", "21 :  27"};
  for (int n = 1; n <= 3; ++n) {
    EXPECT_NE(r.screen(n).Row(1).find(headers[static_cast<std::size_t>(n - 1)]), std::string::npos)
        << r.screen(n).All();
  }
  const Raw on = RawFile(r, "on.raw"), off = RawFile(r, "off.raw");
  EXPECT_EQ(on.At(64, 111), kCursorColour);
  EXPECT_EQ(off.At(64, 111), 0);
  // The step converted the recalled positions for the new moment: the old
  // points are gone (the sky holds other ones now).
  for (const auto& p : kListed) EXPECT_NE(on.At(p.x, p.y), kPointColour) << p.name;
}

TEST(AtlasScript, LeavingReturnsToTheAtlasItemAndDrawsInPixelsAgain) {
  const auto r = RunScript(IntoAtlas() + "keys Q\nuntil R E T U R N <ESC> 10\nscreen\n"
                                         "keys {F4}\nuntil PRESS E TO EXPLAIN 10\nkeys {ESC}\n"
                                         "until R E T U R N <ESC> 10\nscreen\n"
                                         "keys {F3}\nuntil [PRESS E TO EXPLAIN] 10\nwait 1\nraw window.raw\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  for (int n : {1, 2}) {
    EXPECT_EQ(r.screen(n).Text(13, 35, 14), "A T L A S [F4]");
    EXPECT_NE(r.screen(n).Text(13, 32, 1), " ") << "the arrow stands on ATLAS\n" << r.screen(n).All();
  }
  // The plot window's rectangle corner at pixel (127, 50).
  EXPECT_EQ(RawFile(r, "window.raw").At(127, 50), kAxisColour);
}

TEST(AtlasScript, NothingAboveTheHorizonLeavesTheDiscUntouchedByCursorFindAndGroup) {
  const auto r = RunScript(IntoAtlas("LOW.DAT") + "raw empty.raw\n"
                                                  "keys {RIGHT}{LEFT}{UP}{DOWN}Y-\nwait 1\n"
                                                  "keys Fa{ENTER}\nwait 1\nkeys -\nwait 1\nraw keys.raw\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Raw empty = RawFile(r, "empty.raw"), keys = RawFile(r, "keys.raw");
  EXPECT_EQ(empty.CountInSky(kPointColour), 0);
  EXPECT_TRUE(empty.SameFromRow3(keys));
  EXPECT_EQ(r.screen(1).Text(16, 3, 6), std::string(6, ' '));
}

}  // namespace
}  // namespace korvelin
