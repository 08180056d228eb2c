/*
 * Drives the observer form with scripted answers and checks the settings and the screen it leaves.
 * The form tests queue their keys before the form starts, so the queued lines must match its
 * questions in number and order: the default question first, then rows 1 to 19, where row 13
 * decides whether 14 to 19 are asked. The solar-system form ends after row 6. The clock and
 * summary-line tests need no keys, and the last test plays a script on the whole program.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "astro/Observer.h"
#include "model/astro/SummaryLine.h"
#include "solar/SolarScreens.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"

namespace korvelin {
namespace {

using testing::Rig;
using testing::RowText;
using O = ObserverSettings;

// Runs the form on the scripted keys and checks that it asked exactly as
// many questions as were answered.
void RunForm(Rig& rig) {
  ObserverForm(rig.state);
  EXPECT_EQ(rig.backend.KeysLeft(), 0u) << "the form asked fewer questions than scripted";
}

// Offset 33 is column 34, and eight characters are just the length of the word; blanks there mean
// that the form left without starting a conversion.
std::string Working(const Rig& rig) { return RowText(rig.display(), 20).substr(33, 8); }

TEST(ObserverForm, DefaultAnswerPaths) {
  struct Case {
    const char* label;
    const char* answer;
    int holdsCelestial;
    const char* defaultAfter;
    bool working;
  };
  // An empty line keeps the stored answer, and a typed one is stored as it stands, so "Quit" stays
  // whole. A yes shows WORKING only while the catalogue holds celestial places.
  const std::array<Case, 4> cases = {{
      {"Enter keeps Y", "", 1, "Y", true},
      {"y on a horizon catalogue", "y", 0, "y", false},
      {"q skips everything", "q", 1, "q", false},
      {"Q skips everything", "Quit", 1, "Quit", false},
  }};
  for (const Case& tc : cases) {
    Rig rig;
    // Starting from N makes the Y that a default yes writes visible; the year, likewise, would
    // show any reset.
    rig.state.observer.libraryAnswer = "N";
    rig.state.observer.year = 2001;
    rig.state.catalogue.holdsCelestial = tc.holdsCelestial;
    rig.backend.Line(tc.answer);
    RunForm(rig);
    EXPECT_EQ(rig.state.observer.defaultAnswer, tc.defaultAfter) << tc.label;
    EXPECT_EQ(rig.state.observer.year, 2001) << tc.label;
    EXPECT_EQ(Working(rig), tc.working ? "WORKING:" : "        ") << tc.label;
    const bool yes = tc.defaultAfter[0] == 'Y' || tc.defaultAfter[0] == 'y';
    EXPECT_EQ(rig.state.observer.libraryAnswer, yes ? "Y" : "N") << tc.label;
  }
}

// The refused value is kept and shown as the current value of the repeated
// question; an accepted value at the limit passes.
TEST(ObserverForm, RangesRefuseAndAskAgain) {
  struct Case {
    int row;
    const char* refused;
    const char* accepted;
    float O::*field;
    float expected;
    const char* mask;  // how the row shows its value; "" for a bare number
  };
  // The pairs lie on both sides of the limits: 1600 and 2400 pass for the year while 1599 and 2401
  // do not, the zone runs from -12 to 12, and hour 24 passes but minute 60 does not. Text that is
  // no number is refused as well.
  const std::array<Case, 10> cases = {{
      {1, "1599", "1600", &O::year, 1600, ""},
      {1, "2401", "2400", &O::year, 2400, ""},
      {1, "nineteen", "1987", &O::year, 1987, ""},
      {2, "0", "12", &O::month, 12, ""},
      {3, "32", "31", &O::day, 31, ""},
      {4, "13", "-12", &O::timeZone, -12, ""},
      {4, "-12.5", "12", &O::timeZone, 12, ""},
      {5, "24.5", "24", &O::hour, 24, "+###.##"},
      {5, "-1", "0", &O::hour, 0, "+###.##"},
      {6, "60", "59.9", &O::minute, 59.9f, ""},
  }};
  for (const Case& tc : cases) {
    Rig rig;
    rig.backend.Line("n");
    std::size_t keyOfAcceptedAnswer = 0;
    for (int row = 1; row <= 6; ++row) {
      if (row == tc.row) {
        rig.backend.Line(tc.refused);
        // No key has been read yet, so the number of keys queued so far is also the index of the
        // next one, the first key of the accepted answer.
        keyOfAcceptedAnswer = rig.backend.KeysLeft();
        rig.backend.Line(tc.accepted);
      } else {
        rig.backend.Line("");
      }
    }
    // Enter keeps the site in rows 7 to 12, and the y for row 13 ends the form without the
    // single-object questions.
    for (int row = 7; row <= 12; ++row) rig.backend.Line("");
    rig.backend.Line("y");
    RunForm(rig);
    EXPECT_EQ(rig.state.observer.*tc.field, tc.expected) << tc.refused;

    const float refusedValue = static_cast<float>(ParseNumber(tc.refused));
    const std::string shown = *tc.mask ? FormatNumberMask(tc.mask, refusedValue) : PrintNumberText(refusedValue);
    // The screen as it stood when the form waited for the accepted answer, with the repeated
    // question already showing the refused value.
    const std::string row = rig.backend.ScreenAtKey(keyOfAcceptedAnswer).at(static_cast<std::size_t>(tc.row - 1));
    EXPECT_EQ(row.substr(49, shown.size()), shown) << tc.refused;
  }
}

TEST(ObserverForm, ScreenShowsPromptsAndCurrentValues) {
  Rig rig;
  rig.state.observer.defaultAnswer = "N";
  rig.state.observer.libraryAnswer = "N";
  rig.state.observer.month = 3;
  rig.state.observer.hour = 21.5f;
  rig.state.observer.raHour = 5.5f;
  rig.state.observer.decSec = -7;
  rig.backend.Line("");  // keeps "N"
  // With N kept for both the default and the library question, all 19 rows are asked; only the
  // last gets a typed answer.
  for (int row = 1; row <= 19; ++row) rig.backend.Line(row == 19 ? "8" : "");
  RunForm(rig);
  EXPECT_EQ(rig.state.observer.decSec, 8);

  const auto& screen = rig.display();
  const std::array<std::pair<int, std::string>, 6> rows = {{
      {1, "year               "},
      {2, "month              "},
      {5, "hour               "},
      {13, "library in ?       "},
      {14, "ra. hour           "},
      {19, "dec. sec.          "},
  }};
  for (const auto& [row, prompt] : rows) EXPECT_EQ(RowText(screen, row).substr(0, 19), prompt) << row;
  // Offset 49 is column 50. A positive number is printed with a blank in place of its sign, so the
  // digit itself stands in column 51.
  EXPECT_EQ(RowText(screen, 2).substr(49, 3), " 3 ");
  EXPECT_EQ(RowText(screen, 5).substr(49, 7), FormatNumberMask("+###.##", 21.5));
  EXPECT_EQ(RowText(screen, 13).substr(50, 1), "N");
  EXPECT_EQ(RowText(screen, 14).substr(49, 6), FormatNumberMask("+##.##", 5.5));
  EXPECT_EQ(RowText(screen, 19).substr(19, 1), "8");  // the answer, typed after the prompt
  // The value column still shows what held when the question was asked, although the field is 8 by
  // now.
  EXPECT_EQ(RowText(screen, 19).substr(49, 3), "-7 ");
  // Appears because the last answer was typed; an empty one would leave the form at once.
  EXPECT_EQ(Working(rig), "WORKING:");
  // Rows 1-12 show their value in the frame colour, the rows below in the
  // colour the prompts use; prompts are colour 7.
  EXPECT_EQ(screen.CellAt(2, 51).foreground, rig.state.menu.frameColour);
  EXPECT_EQ(screen.CellAt(12, 51).foreground, rig.state.menu.frameColour);
  EXPECT_EQ(screen.CellAt(14, 51).foreground, 7);
  EXPECT_EQ(screen.CellAt(2, 1).foreground, 7);
}

TEST(ObserverForm, LibraryAnswerDecidesOnTheSingleObjectQuestions) {
  struct Case {
    const char* label;
    const char* library;
    int objectAnswers;  // questions 14-19 answered
    const char* lastAnswer;
    bool working;
  };
  const std::array<Case, 3> cases = {{
      {"y skips the position", "y", 0, "", true},
      {"n asks it, a typed last answer converts", "n", 6, "5", true},
      {"n asks it, an empty last answer leaves at once", "n", 6, "", false},
  }};
  for (const Case& tc : cases) {
    Rig rig;
    rig.backend.Line("n");
    for (int row = 1; row <= 12; ++row) rig.backend.Line("");
    rig.backend.Line(tc.library);
    // With no object answers the loop ends at row 13 before it starts, so nothing is queued beyond
    // the library answer.
    for (int row = 14; row <= 13 + tc.objectAnswers; ++row) rig.backend.Line(row == 19 ? tc.lastAnswer : "1");
    RunForm(rig);
    // The typed answer keeps its case here, whereas a yes to the default question stores a capital
    // Y.
    EXPECT_EQ(rig.state.observer.libraryAnswer, tc.library) << tc.label;
    // The 1 typed for row 14 arrives in raHour; when the question is skipped, the initial 0 stays.
    EXPECT_EQ(rig.state.observer.raHour, tc.objectAnswers ? 1 : 0) << tc.label;
    EXPECT_EQ(Working(rig), tc.working ? "WORKING:" : "        ") << tc.label;
  }
}

TEST(ObserverForm, SolarSystemFormStopsAfterTheMinute) {
  for (const char* answer : {"n", "y"}) {
    Rig rig;
    rig.state.menu.formForSolarSystem = 1;
    // Starts one off the 17 expected below, so that value must have been set during the call.
    rig.state.menu.menuRow = 16;
    rig.backend.Line(answer);
    if (answer[0] == 'n') {
      // Five empty lines keep year to hour, and 42 answers the minute in row 6. A default yes asks
      // none of these.
      for (int row = 1; row <= 5; ++row) rig.backend.Line("");
      rig.backend.Line("42");
    }
    // The body menu follows with its arrow on ALL; Enter takes it.
    rig.backend.Keys({"\r"});
    SolarSystemForm(rig.state);
    // RunForm makes this check only for ObserverForm, so it is repeated for the form called here.
    EXPECT_EQ(rig.backend.KeysLeft(), 0u) << "the form asked fewer questions than scripted";
    EXPECT_EQ(rig.state.menu.menuRow, 17) << answer;
    EXPECT_EQ(rig.state.solar.SolarChoice, "Y") << answer;
    EXPECT_EQ(rig.state.observer.minute, answer[0] == 'n' ? 42 : 0) << answer;
  }
}

TEST(SetFromClock, TakesDateAndTimeDroppingSeconds) {
  Rig rig;
  // The last value is the same time in seconds since midnight: 32400 + 420 + 45 = 32865.
  rig.backend.clock = {2024, 3, 5, 9, 7, 45, 9 * 3600 + 7 * 60 + 45};
  rig.state.observer.timeZone = -1;
  SetFromClock(rig.state);
  const ObserverSettings& o = rig.state.observer;
  EXPECT_EQ(o.year, 2024);
  EXPECT_EQ(o.month, 3);
  EXPECT_EQ(o.day, 5);
  EXPECT_EQ(o.hour, 9);
  // The 45 seconds are dropped, not rounded up to minute 8.
  EXPECT_EQ(o.minute, 7);
  // The zone is not taken from the clock and keeps the value set before.
  EXPECT_EQ(o.timeZone, -1);
}

TEST(SummaryLineOf, ComposesDateTimeAndSite) {
  struct Case {
    float month, day, year, hour, minute, longDeg, longMin, latDeg, latMin;
    const char* expected;
  };
  // \xF8 is the degree sign in code page 437. Hour and minute are padded to two digits, so 9 and 5
  // give 09 and 05, and a minus sign takes the place of the blank before a number.
  const std::array<Case, 4> cases = {{
      {3, 15, 2024, 9, 5, 10, 45, -33, -52,
       " 3 - 15 - 2024     09 :  05     10\xF8  45'     -33\xF8 -52'"},
      {12, 1, 1987, 21, 30, 0, 0, 52, 30, " 12 - 1 - 1987     21 :  30     0\xF8  0'      52\xF8  30'"},
      {1, 1, 2000, 0, 0, 5, 2.5f, 0, 0, " 1 - 1 - 2000     00 :  00     5\xF8  2.5'      0\xF8  0'"},
      // The hour is cut to four characters; the minute is not.
      {6, 30, 1600, 12.75f, 59.9f, 120, 0, 1, 1, " 6 - 30 - 1600     12. :  59.9     120\xF8  0'      1\xF8  1'"},
  }};
  for (const Case& tc : cases) {
    Rig rig;
    ObserverSettings& o = rig.state.observer;
    o.month = tc.month, o.day = tc.day, o.year = tc.year, o.hour = tc.hour, o.minute = tc.minute;
    // The seconds of both coordinates are set to 59 to show that they neither appear in the line
    // nor round the minutes up.
    o.longitudeDeg = tc.longDeg, o.longitudeMin = tc.longMin, o.longitudeSec = 59;
    o.latitudeDeg = tc.latDeg, o.latitudeMin = tc.latMin, o.latitudeSec = 59;
    EXPECT_EQ(SummaryLineOf(o), tc.expected);
  }
}

// HORIZON from the main menu on the real program: a refused year is shown as
// the current value of the repeated question.
TEST(ObserverFormScript, HorizonAsksAgainShowingTheRefusedYear) {
  const auto run = korvelin::testing::RunScript(
      "clock 2024-03-15 21:30:00\n"
      "keys {ESC}{ESC}{F5}\nscreen\nkeys n{ENTER}1599{ENTER}\nscreen\n"
      "keys 2000{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}\nscreen\nquit\n",
      {korvelin::testing::DataFile("shell_data", "ASTRO.DAT")});
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(1, 1, 18), "Default? Y/N      ") << run.screen(1).All();
  EXPECT_EQ(run.screen(1).Text(1, 51, 1), "Y");
  EXPECT_EQ(run.screen(2).Text(1, 1, 19), "year               ") << run.screen(2).All();
  EXPECT_EQ(run.screen(2).Text(1, 50, 6), " 1599 ");
  // Accepted, the form goes on to the site with the next value shown.
  EXPECT_EQ(run.screen(3).Text(1, 20, 4), "2000") << run.screen(3).All();
  // The first Enter closes 2000 and the five after it keep month to minute, rows 2 to 6, which
  // leaves row 7 waiting.
  EXPECT_EQ(run.screen(3).Text(7, 1, 19), "long. deg.         ");
  EXPECT_EQ(run.screen(3).Text(7, 50, 4), " 10 ");
}

}  // namespace
}  // namespace korvelin
