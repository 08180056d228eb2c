// The plot window end to end through the scripted runner: the screen texts
// of its fields and the pixels of its chart, frame and marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../support/CatalogueFixture.h"
#include "../support/ScriptRun.h"

namespace korvelin {
namespace {

using testing::DataFile;
using testing::FixtureFile;
using testing::RawScreen;
using testing::RunScript;
using testing::Screen;
using testing::ScriptResult;

constexpr int kPointColour = 7, kAxisColour = 11, kBandColour = 1, kCursorColour = 12,
              kGroupColour = 4;

// SKY.DAT holds 21 objects at chosen positions of the default view (and a few
// outside it); it is both the default catalogue and the one recalled.
std::vector<FixtureFile> Files() {
  return {DataFile("plotter_data", "SKY.DAT"), DataFile("plotter_data", "SKY.DAT", "ASTRO.DAT")};
}

const std::string kClock = "clock 2026-03-14 21:07:30\n";

// Out of the start-up views to the main menu, CLEAR and RECALL of SKY.DAT
// (so that the window shows the file's positions as they stand, whatever
// start-up appended or converted), then PLOTTER and WINDOW.
std::string IntoWindow(const std::string& setupAnswers = "", const std::string& file = "SKY.DAT") {
  std::string s = kClock +
                  "keys {ESC}{ESC}{ESC}\n"
                  "until Q U I T [F9] 10\n"
                  "keys {F2}{F6}{ESC}{F3}{F2}" + file + "{ENTER}{ESC}{F4}\n"
                  "until R E T U R N <ESC> 10\n";
  if (!setupAnswers.empty()) s += "keys {F2}" + setupAnswers + "\nuntil R E T U R N <ESC> 10\n";
  return s + "keys {F3}\nuntil [PRESS E TO EXPLAIN] 10\n";
}

class Raw : public RawScreen {
 public:
  explicit Raw(RawScreen raw) : RawScreen(std::move(raw)) {}
  // How many pixels of `colour` inside the plot rectangle's interior.
  int CountInChart(int colour) const { return CountIn(128, 51, 630, 297, colour); }
};

Raw RawFile(const ScriptResult& r, const std::string& name) { return Raw(r.Raw(name)); }

// The four view limits as the window shows them: Xmin, Xmax, Ymin, Ymax.
std::array<std::string, 4> Limits(const Screen& s) {
  return {s.Text(24, 13, 5), s.Text(24, 74, 5), s.Text(22, 3, 5), s.Text(5, 3, 5)};
}
using LimitTexts = std::array<std::string, 4>;
const LimitTexts kDefaultLimits{"135.0", "225.0", "  0.0", " 80.0"};

int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

TEST(PlotWindowScript, StartUpEndsInTheDefaultViewWithATickingClock) {
  const auto r = RunScript(kClock + "until [PRESS E TO EXPLAIN] 10\nwait 2\nscreen\nwait 3\nscreen\n"
                                    "keys {ESC}\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Screen& s = r.screen(1);
  EXPECT_EQ(Limits(s), kDefaultLimits) << s.All();
  EXPECT_EQ(s.Text(4, 4, 7), "Ymax:  ");
  EXPECT_EQ(s.Text(21, 4, 7), "Ymin:  ");
  EXPECT_EQ(s.Text(24, 7, 6), "Xmin: ");
  EXPECT_EQ(s.Text(24, 68, 6), "Xmax: ");
  EXPECT_EQ(s.Text(24, 30, 9), "JULIAN:  ");
  EXPECT_EQ(s.Text(8, 4, 5), "TIME:");
  EXPECT_EQ(s.Text(15, 4, 4), "ALT:");
  EXPECT_EQ(s.Text(18, 4, 4), "AZI:");
  EXPECT_EQ(s.Text(12, 4, 5), "ZOOM:");
  EXPECT_EQ(s.Text(13, 3, 4), " 15\u00b0");
  EXPECT_EQ(s.Text(2, 60, 20), "[PRESS E TO EXPLAIN]");

  // The header is centred: it starts in column round(40 - length / 2).
  const auto cells = Screen::Cells(s.Row(1));
  int first = 0, last = 0;
  for (int i = 0; i < 80; ++i) {
    if (cells[static_cast<std::size_t>(i)] != " ") {
      if (first == 0) first = i + 1;
      last = i + 1;
    }
  }
  ASSERT_GT(first, 0) << "no header";
  EXPECT_EQ(first, RoundHalfEven(40.0 - (last - first + 1) / 2.0)) << s.Row(1);

  // The clock runs in the TIME box: three seconds later it shows another time.
  const std::string t1 = s.Text(9, 3, 8), t2 = r.screen(2).Text(9, 3, 8);
  EXPECT_EQ(t1.substr(0, 6), "21:07:") << t1;
  EXPECT_EQ(t2.substr(0, 6), "21:07:") << t2;
  const int advanced = std::stoi(t2.substr(6)) - std::stoi(t1.substr(6));
  EXPECT_TRUE(advanced >= 2 && advanced <= 4) << t1 << " " << t2;

  // Esc: the PLOTTER menu with its arrow on W I N D O W.
  EXPECT_EQ(r.screen(3).Text(11, 32, 19), "\u2192  W I N D O W [F3]") << r.screen(3).All();
}

TEST(PlotWindowScript, DefaultViewPixels) {
  const auto r = RunScript(IntoWindow() + "raw view.raw\nquit\n", Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Raw raw = RawFile(r, "view.raw");

  // Objects on the limits: Y 80 at row 51 (50.8), Y 0 at row 298 (297.8),
  // X 225 at column 630 (the single-precision scale floors 504 to 503).
  EXPECT_EQ(raw.At(378, 51), kPointColour);
  EXPECT_EQ(raw.At(378, 50), kAxisColour);
  EXPECT_EQ(raw.At(378, 298), kPointColour);
  EXPECT_EQ(raw.At(630, 175), kPointColour);
  EXPECT_EQ(raw.At(629, 175), 0);
  EXPECT_EQ(raw.At(378, 175), kPointColour);  // CENTRE, (180, 40)

  // Marks by magnitude, on row 113 (Y 60) and row 237 (Y 20); for each the
  // pixels at dx = -3 .. +3 from the mark's position on its row, and its
  // centre column.
  struct Mark {
    const char* what;
    int x, y;
    std::array<int, 7> row;  // colours at x - 3 .. x + 3
  };
  const int o = 0, p = kPointColour;
  const std::array<Mark, 8> marks{{
      {"magnitude 0: rings of radius 2 and 1", 210, 113, {o, p, p, o, p, p, o}},
      {"magnitude 1: ring of radius 2", 266, 113, {o, p, o, o, o, p, o}},
      {"magnitude 2: ring of radius 1", 322, 113, {o, o, p, o, p, o, o}},
      {"magnitude 3: three pixels leftward", 434, 113, {o, p, p, p, o, o, o}},
      {"magnitude 4: two pixels", 490, 113, {o, o, p, p, o, o, o}},
      {"magnitude 97.9: one pixel", 546, 113, {o, o, o, p, o, o, o}},
      {"magnitude 98: ring of radius 3", 210, 237, {p, o, o, o, o, o, p}},
      {"magnitude 99: ring of radius 3", 294, 237, {p, o, o, o, o, o, p}},
  }};
  for (const Mark& m : marks) {
    std::array<int, 7> seen{};
    for (int dx = -3; dx <= 3; ++dx) seen[static_cast<std::size_t>(dx + 3)] = raw.At(m.x + dx, m.y);
    EXPECT_EQ(seen, m.row) << m.what;
  }

  // Tics: 11 on each axis from edge to edge, on the left band (x 120-127)
  // and under the rectangle (y 298-303); the band between them is blue.
  const std::array<int, 11> yTics{50, 75, 100, 124, 149, 174, 199, 223, 248, 273, 298};
  for (int y = 46; y <= 301; ++y) {
    const bool tic = std::find(yTics.begin(), yTics.end(), y) != yTics.end();
    EXPECT_EQ(raw.At(123, y), tic ? kAxisColour : kBandColour) << "left band, row " << y;
    EXPECT_EQ(raw.At(634, y), tic ? kAxisColour : kBandColour) << "right band, row " << y;
  }
  const std::array<int, 11> xTics{127, 177, 228, 278, 329, 379, 429, 480, 530, 581, 631};
  for (int x = 122; x <= 636; ++x) {
    const bool tic = std::find(xTics.begin(), xTics.end(), x) != xTics.end();
    EXPECT_EQ(raw.At(x, 301), tic ? kAxisColour : kBandColour) << "lower band, column " << x;
    EXPECT_EQ(raw.At(x, 46), tic ? kAxisColour : kBandColour) << "upper band, column " << x;
  }
  // Band outline and the screen regions' outline.
  EXPECT_EQ(raw.At(120, 44), kAxisColour);
  EXPECT_EQ(raw.At(638, 304), kAxisColour);
  for (auto [x, y] : std::array<std::pair<int, int>, 6>{{{97, 100}, {300, 28}, {300, 320}, {639, 10},
                                                           {0, 200}, {300, 349}}}) {
    EXPECT_EQ(raw.At(x, y), kAxisColour) << "outline at " << x << "," << y;
  }
  EXPECT_EQ(raw.At(10, 110), kAxisColour) << "TIME box";
}

TEST(PlotWindowScript, CursorZoomRestoreAndInitialView) {
  const auto r = RunScript(IntoWindow() +
                               "keys X\nwait 1\nscreen\n"            // no cursor yet: nothing
                               "keys {RIGHT}\nwait 1\nscreen\n"      // cursor on the first entry
                               "keys X\nwait 1\nscreen\n"            // zoom onto it
                               "keys R\nwait 1\nscreen\nkeys R\nwait 1\nscreen\n"
                               "keys XI\nwait 1\nscreen\nkeys R\nwait 1\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const LimitTexts zoomed{"153.0", "207.0", " 25.0", " 55.0"};  // 54 wide, 30 high around (180, 40)
  EXPECT_EQ(Limits(r.screen(1)), kDefaultLimits);
  const Screen& cursor = r.screen(2);
  EXPECT_EQ(cursor.Text(2, 2, 26), "CENTRE                    ");
  EXPECT_EQ(cursor.Text(2, 36, 5), "  5.0");
  EXPECT_EQ(cursor.Text(19, 3, 6), " 180.0");
  EXPECT_EQ(cursor.Text(16, 3, 5), " 40.0");
  EXPECT_EQ(Limits(r.screen(3)), zoomed);
  EXPECT_EQ(r.screen(3).Text(19, 3, 6), "      ") << "the read-outs are blanked on a redraw";
  EXPECT_EQ(Limits(r.screen(4)), kDefaultLimits) << "R gives the view before the zoom";
  EXPECT_EQ(Limits(r.screen(5)), kDefaultLimits) << "R again changes nothing";
  EXPECT_EQ(Limits(r.screen(6)), kDefaultLimits) << "I: the initial coordinates";
  EXPECT_EQ(Limits(r.screen(7)), kDefaultLimits) << "X without a cursor after I did nothing";
}

TEST(PlotWindowScript, InitialViewLeavesThePreviousViewAlone) {
  // A find sets the previous view (a zoom saves the view before it).
  const auto r = RunScript(IntoWindow() + "keys Fsir{ENTER}\nwait 1\nkeys I\nwait 1\nscreen\n"
                                          "keys R\nwait 1\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(Limits(r.screen(1)), kDefaultLimits);
  EXPECT_EQ(Limits(r.screen(2)), (LimitTexts{"158.0", "212.0", " 35.0", " 65.0"}));
}

TEST(PlotWindowScript, CursorWrapsAtBothEndsOfTheList) {
  // 18 objects of the fixture lie in the default view; the last is Sirius B.
  const auto r = RunScript(IntoWindow() + "keys {LEFT}\nwait 1\nscreen\nraw last.raw\n"
                                          "keys {RIGHT}\nwait 1\nscreen\nraw first.raw\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Text(2, 2, 8), "Sirius B");
  EXPECT_EQ(r.screen(2).Text(2, 2, 8), "CENTRE  ");
  // Sirius B (190, 45) is a radius-1 ring at (434, 159): highlighted, then plain again.
  EXPECT_EQ(RawFile(r, "last.raw").At(435, 159), kCursorColour);
  const Raw first = RawFile(r, "first.raw");
  EXPECT_EQ(first.At(435, 159), kPointColour);
  EXPECT_EQ(first.At(378, 175), kCursorColour);
}

TEST(PlotWindowScript, CursorBlinksAndLowerCaseArrowLettersDoNothing) {
  // The raw dump acts at the blink's pause: the mark is dark, then bright.
  const auto r = RunScript(IntoWindow() + "keys mkhp\nwait 1\nscreen\nkeys {RIGHT}\nraw dark.raw\nwait 1\n"
                                          "raw bright.raw\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Text(2, 2, 26), std::string(26, ' ')) << "m k h p moved the cursor";
  EXPECT_EQ(RawFile(r, "dark.raw").At(378, 175), 0);
  EXPECT_EQ(RawFile(r, "bright.raw").At(378, 175), kCursorColour);
}

TEST(PlotWindowScript, RealTimeIndicatorIsDrawnByTAndErasedByV) {
  const auto r = RunScript(IntoWindow() + "keys T\nwait 1\nraw on.raw\nkeys V\nwait 1\nraw off.raw\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  // Rings of radius 6 and 3 around (49, 80), inside the left panel.
  const Raw on = RawFile(r, "on.raw"), off = RawFile(r, "off.raw");
  for (int x : {43, 46, 52, 55}) {
    EXPECT_EQ(on.At(x, 80), kCursorColour) << x;
    EXPECT_EQ(off.At(x, 80), 0) << x;
  }
  EXPECT_EQ(on.At(49, 80), 0);
}

TEST(PlotWindowScript, SlewsStopAtTheirLimitsAndEraseTheOldMarks) {
  const auto r = RunScript(IntoWindow() + "keys ]\nwait 1\nraw slewed.raw\nscreen\n"
                                          "keys ]]]]]\nwait 1\nscreen\nkeys ]\nwait 1\nscreen\n"
                                          "keys I[[[[[[[[\nwait 1\nscreen\nkeys [\nwait 1\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(Limits(r.screen(1)), (LimitTexts{"165.0", "255.0", "  0.0", " 80.0"}));
  EXPECT_EQ(Limits(r.screen(2)), (LimitTexts{"285.0", "375.0", "  0.0", " 80.0"}));
  EXPECT_EQ(Limits(r.screen(3)), (LimitTexts{"285.0", "375.0", "  0.0", " 80.0"})) << "seventh ignored";
  EXPECT_EQ(r.screen(4).Text(24, 13, 7), "%-105.0");
  EXPECT_EQ(r.screen(4).Text(24, 74, 5), "-15.0");
  EXPECT_EQ(r.screen(5).Text(24, 13, 7), "%-105.0") << "ninth ignored";

  // View 165..255: CENTRE (180, 40) moved from column 378 to 210; its old
  // mark is gone, the frame stayed.
  const Raw slewed = RawFile(r, "slewed.raw");
  EXPECT_EQ(slewed.At(378, 175), 0);
  EXPECT_EQ(slewed.At(210, 175), kPointColour);
  EXPECT_EQ(slewed.At(123, 51), kBandColour);
}

TEST(PlotWindowScript, FindHighlightsTheHighestSlotWithTheUpperCasePrefix) {
  // "sir" finds SIRIUS, not the later slots stored as "Sirius ...".
  const auto r = RunScript(IntoWindow() + "keys F\nuntil FIND :\nscreen\nkeys sir{ENTER}\nwait 1\nscreen\n"
                                          "raw found.raw\nkeys I\nwait 1\nkeys F{ENTER}\nwait 1\nscreen\n"
                                          "keys Fzzz{ENTER}\nwait 1\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Text(2, 50, 30), "FIND :                        ");
  const Screen& found = r.screen(2);
  EXPECT_EQ(Limits(found), (LimitTexts{"158.0", "212.0", " 35.0", " 65.0"})) << found.All();
  EXPECT_EQ(found.Text(2, 2, 8), "SIRIUS  ");
  EXPECT_EQ(found.Text(2, 36, 5), " -1.5");
  const Raw raw = RawFile(r, "found.raw");
  EXPECT_GT(raw.CountInChart(kCursorColour), 0) << "the found object is highlighted";

  // An empty text finds the last catalogue object (Sirius B, 190, 45); the
  // cursor rests on list entry 1.
  const Screen& empty = r.screen(3);
  EXPECT_EQ(Limits(empty), (LimitTexts{"163.0", "217.0", " 30.0", " 60.0"})) << empty.All();
  EXPECT_EQ(empty.Text(2, 2, 8), "CENTRE  ");

  // No match: view and cursor stay; the prompt stays on row 2.
  const Screen& none = r.screen(4);
  EXPECT_EQ(Limits(none), Limits(empty));
  EXPECT_EQ(none.Text(2, 50, 6), "FIND :");
}

TEST(PlotWindowScript, GroupRingsTheCommonPrefixForOneSecond) {
  // The cursor on "M31 GALAXY" (view 173..227 by 5..35): the prefix "M3"
  // rings M31 GALAXY, M3 and M35, not M42.
  const auto r = RunScript(IntoWindow() + "keys Fm31{ENTER}\nwait 1\nkeys -\nraw ring.raw\nwait 2\n"
                                          "raw after.raw\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Raw ring = RawFile(r, "ring.raw"), after = RawFile(r, "after.raw");
  struct Object {
    const char* name;
    int x, y;
    bool ringed;
  };
  for (const Object& o : std::array<Object, 4>{{{"M31 GALAXY", 378, 175, true},
                                                {"M3", 425, 133, true},
                                                {"M35", 332, 216, true},
                                                {"M42", 472, 92, false}}}) {
    EXPECT_EQ(ring.At(o.x + 3, o.y), o.ringed ? kGroupColour : 0) << o.name;
    EXPECT_EQ(after.At(o.x + 3, o.y), 0) << o.name << ": ring gone after the second";
    EXPECT_EQ(after.At(o.x, o.y), kPointColour) << o.name << ": mark drawn again";
  }
}

TEST(PlotWindowScript, GridOnEverySecondTicAndKeyHelp) {
  const auto r = RunScript(IntoWindow() + "keys G\nwait 1\nraw grid.raw\nkeys E\nuntil P R E S S\n"
                                          "screen\nwait 3\nscreen\nkeys x\nuntil [PRESS E TO EXPLAIN]\n"
                                          "raw back.raw\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Raw grid = RawFile(r, "grid.raw");
  for (int y : {50, 100, 149, 199, 248, 298}) EXPECT_EQ(grid.At(300, y), kAxisColour) << "row " << y;
  for (int y : {75, 124, 174}) EXPECT_EQ(grid.At(300, y), 0) << "row " << y;
  for (int x : {631, 530, 429, 329, 228, 127}) EXPECT_EQ(grid.At(x, 80), kAxisColour) << "column " << x;
  for (int x : {581, 480, 379}) EXPECT_EQ(grid.At(x, 80), 0) << "column " << x;

  const Screen& help = r.screen(1);
  const std::vector<std::pair<int, std::string>> rows{
      {2, "G     DRAW GRID"},
      {3, "F     FIND OBJECT"},
      {4, ""},
      {5, "]     SLEW WINDOW RIGHT"},
      {6, "[     SLEW WINDOW LEFT"},
      {7, "X     ZOOM IN/OUT "},
      {8, "R     RESTORE PREVIOUS VIEW "},
      {9, ">     DEC ZOOM RESOLUTION"},
      {10, "<     INC ZOOM RESOLUTION"},
      {11, "I     RESTORE INITIAL COORDINATES"},
      {12, ""},
      {13, "T     START REALTIME UPDATE"},
      {14, "V     END REALTIME UPDATE"},
      {15, "-     SHOW GROUP OF OBJECTS"},
      {16, "Q     QUIT"},
      {17, ""},
      {18, "\u2191     FAST MOVE"},
      {19, "\u2193     FAST MOVE"},
      {20, "\u2192     MOVE CURSOR"},
      {21, "\u2190     MOVE CURSOR"},
      {22, "Y     ADVANCE CURSOR"},
  };
  for (const auto& [row, text] : rows) {
    std::string expected = text.empty() ? "" : std::string(26, ' ') + text;
    const auto cells = Screen::Cells(expected).size();
    expected += std::string(80 - cells, ' ');
    EXPECT_EQ(help.Row(row), expected) << "row " << row;
  }
  EXPECT_EQ(help.Text(24, 28, 25), "P R E S S   A N Y   K E Y");
  EXPECT_EQ(r.screen(2).All(), help.All()) << "no clock while the key help is shown";

  // After the help the window is drawn afresh: the grid is gone.
  const Raw back = RawFile(r, "back.raw");
  EXPECT_EQ(back.At(300, 100), 0);
  EXPECT_EQ(back.At(123, 75), kAxisColour);
}

TEST(PlotWindowScript, ZoomKeysClampTheZoomValue) {
  const auto r = RunScript(IntoWindow() + "keys " + std::string(80, '.') + "\nwait 1\nscreen\nkeys " +
                               std::string(100, ',') + "\nwait 1\nscreen\nkeys ......{RIGHT}X\nwait 1\n"
                               "screen\nquit\n",
                           Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Text(13, 3, 3), " 90");
  EXPECT_EQ(r.screen(2).Text(13, 3, 3), "  1");
  // Zoom 7 around CENTRE (180, 40): 12.6 either side in X, 7 in Y.
  EXPECT_EQ(Limits(r.screen(3)), (LimitTexts{"167.4", "192.6", " 33.0", " 47.0"}));
}

// Views the settings screen accepts but that give no finite scale or tic
// spacing: the window opens, shows its frame and limits, draws no object and
// still leaves on Esc.
TEST(PlotWindowScript, DegenerateViewsDrawAnEmptyChart) {
  struct Case {
    const char* what;
    std::string answers;  // SET UP page 1 from Xmin to "more?"
    LimitTexts limits;
    bool ticsDrawn;
  };
  const std::string rest = "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";  // rows 14-20, more?
  const std::array<Case, 4> cases{{
      {"equal X limits", "180{ENTER}180{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}" + rest,
       {"180.0", "180.0", "  0.0", " 80.0"}, true},
      {"equal Y limits", "{ENTER}{ENTER}{ENTER}40{ENTER}40{ENTER}{ENTER}" + rest,
       {"135.0", "225.0", " 40.0", " 40.0"}, true},
      {"inverted Y", "{ENTER}{ENTER}{ENTER}80{ENTER}0{ENTER}{ENTER}" + rest,
       {"135.0", "225.0", " 80.0", "  0.0"}, true},
      {"no tics", "{ENTER}{ENTER}0{ENTER}{ENTER}{ENTER}0{ENTER}" + rest, kDefaultLimits, false},
  }};
  for (const Case& c : cases) {
    const auto r = RunScript(IntoWindow(c.answers) + "raw view.raw\nscreen\nkeys {RIGHT}X-G\nwait 2\n"
                                                     "keys {ESC}\nuntil R E T U R N <ESC> 10\nquit\n",
                             Files());
    ASSERT_EQ(r.exitStatus, 0) << c.what << ": " << r.err << r.out;
    EXPECT_EQ(Limits(r.screen(1)), c.limits) << c.what;
    const Raw raw = RawFile(r, "view.raw");
    if (c.ticsDrawn != (raw.At(123, 75) == kAxisColour)) ADD_FAILURE() << c.what << ": tics";
    EXPECT_EQ(raw.At(123, 60), kBandColour) << c.what << ": band";
    if (std::string(c.what) == "no tics") {
      EXPECT_GT(raw.CountInChart(kPointColour), 0) << c.what << ": the objects are drawn";
    } else {
      EXPECT_EQ(raw.CountInChart(kPointColour), 0) << c.what << ": the chart stays empty";
    }
  }
}

TEST(PlotWindowScript, ViewsAcrossZeroWrapOnlyTheirLeftPart) {
  // -30..30: WRAPPED at 350 is listed at -10, "Sirius lower" keeps 20.
  // 330..390: an object at 20 is not moved to 380; WRAPPED is the only one.
  const std::string rest = "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}";
  const auto a = RunScript(IntoWindow("-30{ENTER}30{ENTER}" + rest) +
                               "keys {RIGHT}\nwait 1\nscreen\nkeys {RIGHT}\nwait 1\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(a.exitStatus, 0) << a.err;
  EXPECT_EQ(a.screen(1).Text(2, 2, 7), "WRAPPED");
  EXPECT_EQ(a.screen(1).Text(19, 3, 6), " -10.0");
  EXPECT_EQ(a.screen(2).Text(2, 2, 12), "Sirius lower");
  EXPECT_EQ(a.screen(2).Text(19, 3, 6), "  20.0");

  const auto b = RunScript(IntoWindow("330{ENTER}390{ENTER}" + rest) +
                               "keys {RIGHT}{RIGHT}\nwait 1\nscreen\nquit\n",
                           Files());
  ASSERT_EQ(b.exitStatus, 0) << b.err;
  EXPECT_EQ(b.screen(1).Text(2, 2, 8), "WRAPPED ");
  EXPECT_EQ(b.screen(1).Text(19, 3, 6), " 350.0");
}

TEST(PlotWindowScript, MagnitudeFilterLeavesOutTheComputedBodies) {
  // Max. Mag. filter 98.5: magnitude 99 is not drawn, 98 and 97.9 are.
  const std::string answers = "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
                              "98.5{ENTER}{ENTER}{ENTER}";
  const auto r = RunScript(IntoWindow(answers) + "raw view.raw\nquit\n", Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Raw raw = RawFile(r, "view.raw");
  EXPECT_EQ(raw.At(213, 237), kPointColour) << "magnitude 98";
  EXPECT_EQ(raw.At(297, 237), 0) << "magnitude 99";
  EXPECT_EQ(raw.At(546, 113), kPointColour) << "magnitude 97.9";
}

// Bright marks on every edge and corner of the default view reach into the
// band; a real-time step erases them (the objects move), and the redraw must
// leave the whole band, outlines and tics as a fresh frame draws it. The
// fresh frame is the one the key help leaves, for the same moment.
TEST(PlotWindowScript, ARealTimeStepLeavesTheBandAsAFreshFrameDrawsIt) {
  // SKY.DAT's settings (the default view), ten objects.
  const std::string edges =
      testing::CatalogueFixture{
          .observer = "2024,6,21,-1,22,30,10,45,0,59,55,0,5,35,0,-5,23,0",
          .scales = ".04,.07375",
          .summary = "edge fixture",
          .objects = {"135,40,99,\"LEFT\"", "225,40,0,\"RIGHT\"", "180,80,99,\"TOP\"", "180,0,0,\"BOTTOM\"",
                      "135,80,99,\"TOP LEFT\"", "225,0,99,\"BOTTOM RIGHT\"", "135,0,0,\"BOTTOM LEFT\"",
                      "225,80,0,\"TOP RIGHT\"", "160,0,99,\"LOW\"", "200,80,-1,\"HIGH\""}}
          .Text();
  std::vector<FixtureFile> files = Files();
  files.push_back({"EDGE.DAT", edges});
  const auto r = RunScript(IntoWindow("", "EDGE.DAT") + "raw before.raw\nkeys T\nwait 1\nraw stepped.raw\n"
                                                        "keys VE\nwait 1\nkeys {ENTER}\nwait 1\nraw fresh.raw\nquit\n",
                           files);
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Raw before = RawFile(r, "before.raw"), stepped = RawFile(r, "stepped.raw"), fresh = RawFile(r, "fresh.raw");
  // The band from its outline (120, 44)-(638, 304) to the plot rectangle's
  // outline (127, 50)-(631, 298), both included.
  int marked = 0, differing = 0;
  std::string first;
  for (int y = 44; y <= 304; ++y) {
    for (int x = 120; x <= 638; ++x) {
      if (x > 127 && x < 631 && y > 50 && y < 298) continue;
      const bool blueOrAxis = before.At(x, y) == kBandColour || before.At(x, y) == kAxisColour;
      marked += !blueOrAxis;
      if (stepped.At(x, y) != fresh.At(x, y) && differing++ == 0)
        first = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(stepped.At(x, y)) +
                " instead of " + std::to_string(fresh.At(x, y));
    }
  }
  EXPECT_GT(marked, 40) << "the first view's marks reach into the band";
  EXPECT_EQ(differing, 0) << "pixels of the band unlike a fresh frame's, first at " << first;
}

}  // namespace
}  // namespace korvelin
