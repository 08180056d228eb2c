// The solar-system screens: body menus, the computation a choice names, the
// entries they record, and the SOL SYSTEM run end to end.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "astro/Conversion.h"
#include "solar/SolarScreens.h"
#include "text/Answers.h"
#include "text/Error.h"
#include "text/NumberParsing.h"

namespace korvelin {
namespace {

using testing::Rig;
namespace key = testing::key;

// 1990-01-01 0 h, zone 0, at 0 E 51.5 N, over a catalogue of two objects.
void Moment1990(ProgramState& s) {
  // Assigning {} first discards whatever the rig had set, so the expected distances and sizes
  // depend on this moment alone. With count 2, the next free slot is 3.
  s.observer = {};
  s.observer.year = 1990;
  s.observer.latitudeDeg = 51.5f;
  s.catalogue.count = s.catalogue.baseCount = 2;
}

// Slots are used as they stand, without subtracting one: after two objects, slot 3 is the next
// entry.
std::string Name(const ProgramState& s, int slot) {
  return s.catalogue.name[static_cast<std::size_t>(slot)].str();
}

TEST(ComputeChoice, EachChoiceRecordsWhatItNames) {
  struct Case {
    const char* choice;
    int countAfter;
    int bodyKind;
    const char* nameAtThree;  // slot 3, counted or prepared
  };
  // The catalogue starts with two objects. N leaves it alone, S and M count one entry, and Y
  // counts ten, so 2 + 10 = 12 with Mercury first in slot 3. A single planet fills slot 3 but
  // leaves the count at 2, and its text has one blank before the arc seconds where the all-bodies
  // names have two.
  const std::array<Case, 5> cases = {{
      {"N", 2, 0, ""},
      {"S", 3, 2, "SUN"},
      {"M", 3, 1, "MOON"},
      {"4", 2, 0, " 2.30AU 4.05arcsec"},  // prepared, not counted
      {"Y", 12, 2, "MERCURY .773AU  8.71arcsec"},
  }};
  for (const Case& c : cases) {
    Rig rig;
    ProgramState& s = rig.state;
    Moment1990(s);
    s.solar.SolarChoice = c.choice;
    ComputeChoice(s.observer, s.solar, s.catalogue);
    EXPECT_EQ(s.catalogue.count, c.countAfter) << c.choice;
    EXPECT_EQ(s.solar.BodyKind, c.bodyKind) << c.choice;
    EXPECT_EQ(Name(s, 3), c.nameAtThree) << c.choice;
    // N writes nothing to slot 3, so there is no magnitude to check. The planet that is prepared
    // but not counted must already carry 99.
    if (std::string(c.choice) != "N") {
      EXPECT_EQ(s.catalogue.magnitude[3], 99) << c.choice;
    }
  }
}

// After a single body the next single-object conversion completes or adds
// its entry: the prepared planet keeps its name, the Sun gets a second SUN.
TEST(StoreConvertedObject, TheConvertedBodyBecomesTheNextEntry) {
  struct Case {
    const char* choice;
    int countAfter;
    const char* name;
  };
  // ComputeChoice leaves the count at 2 for the planet and at 3 for the Sun or Moon. The
  // conversion then adds one in each case: the planet's prepared slot 3 becomes counted, while the
  // Sun and Moon get a further entry in slot 4.
  const std::array<Case, 3> cases = {{
      {"4", 3, " 2.30AU 4.05arcsec"},
      {"S", 4, "SUN"},
      {"M", 4, "MOON .4"},  // three characters of the fraction's text
  }};
  for (const Case& c : cases) {
    Rig rig;
    ProgramState& s = rig.state;
    Moment1990(s);
    s.solar.SolarChoice = c.choice;
    ComputeChoice(s.observer, s.solar, s.catalogue);
    // A fixed fraction makes the name independent of the computed phase. The text of 0.456 is
    // taken with its leading blank, so three characters are " .4" and the name becomes "MOON .4".
    if (std::string(c.choice) == "M") s.solar.lunar.illuminatedFraction = 0.456f;
    s.observer.libraryAnswer = "N";
    rig.backend.Keys({" "});
    HorizonConversion(s);
    // Must stop the test on failure, because the checks below index the catalogue with this count.
    ASSERT_EQ(s.catalogue.count, c.countAfter) << c.choice;
    const auto slot = static_cast<std::size_t>(c.countAfter);
    EXPECT_EQ(Name(s, c.countAfter), c.name) << c.choice;
    // The expected value is narrowed to float so that it is rounded as a stored float is, which
    // lets the comparison be exact.
    EXPECT_EQ(s.catalogue.coordX[slot], static_cast<float>(s.conversion.azimuth)) << c.choice;
    EXPECT_EQ(s.catalogue.coordY[slot], static_cast<float>(s.conversion.altitude)) << c.choice;
    // A later conversion starts from the body's own place, not from what a
    // dropped entry left in the slot.
    const ObserverSettings& o = s.observer;
    // Rebuilds decimal hours from the observer's fields: 18 h 45 min 0 s gives 18 + 45/60 = 18.75.
    // The declination is summed the same way, with no separate handling of the sign.
    EXPECT_NEAR(s.catalogue.celestialRa[slot], o.raHour + o.raMin / 60 + o.raSec / 3600, 1e-5) << c.choice;
    EXPECT_NEAR(s.catalogue.celestialDec[slot], o.decDeg + o.decMin / 60 + o.decSec / 3600, 1e-5) << c.choice;
  }
}

// A full catalogue must refuse the single planet as well, although that choice would not raise the
// count: it still has to write the slot after the last one.
TEST(ComputeChoice, NothingIsRecordedBeyondTheLastSlot) {
  for (const char* choice : {"4", "S", "Y"}) {
    Rig rig;
    ProgramState& s = rig.state;
    Moment1990(s);
    s.catalogue.count = Catalogue::kLastSlot;
    s.solar.SolarChoice = choice;
    try {
      ComputeChoice(s.observer, s.solar, s.catalogue);
      ADD_FAILURE() << choice << " recorded beyond the last slot";
    } catch (const KorvelinError& e) {
      EXPECT_EQ(e.code(), code::kSubscriptOutOfRange) << choice;
    }
    // Also holds for Y, so the run over ten bodies must fail before it counts the first.
    EXPECT_EQ(s.catalogue.count, Catalogue::kLastSlot) << choice;
  }
}

TEST(SolarSystemMenu, KeysChooseTheBody) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    const char* choice;
    float planetNumber;
    const char* answers;  // defaultAnswer and libraryAnswer after
  };
  // F4 gives 5 because choices follow the order of the planets from the Sun, where Earth holds 3;
  // in the same way F3 gives 4 for Mars below. ALL is on row 17 and QUIT on row 18, so the second
  // Down has nowhere to go.
  const std::array<Case, 5> cases = {{
      {"Enter on ALL", {key::kEnter}, "Y", 10, "Y"},
      {"F4 at once", {key::F(4)}, "5", 5, "N"},
      {"F10 at once", {key::F(10)}, "M", 0, "N"},
      {"Down to QUIT, Down stops there", {key::kDown, key::kDown, key::kEnter}, "N", 1, "Y"},
      {"Esc", {key::kEsc}, "N", 1, "Y"},
  }};
  for (const Case& c : cases) {
    Rig rig;
    ProgramState& s = rig.state;
    s.menu.menuRow = 17;
    // A value other than 0, so that the check below proves the menu cleared it, even when the user
    // quits.
    s.solar.BodyKind = 2;
    rig.backend.Snap();
    for (const auto& k : c.keys) rig.backend.Keys({k});
    SolarSystemMenu(s);
    EXPECT_EQ(s.solar.SolarChoice, c.choice) << c.what;
    EXPECT_EQ(s.solar.PlanetNumber, c.planetNumber) << c.what;
    // A single body answers N, which the single-object conversion above relies on. ALL and leaving
    // the menu both answer Y.
    EXPECT_EQ(s.observer.defaultAnswer, c.answers) << c.what;
    EXPECT_EQ(s.observer.libraryAnswer, c.answers) << c.what;
    EXPECT_EQ(s.solar.BodyKind, 0) << c.what;
    const auto& screen = rig.backend.snapshots.at(0);
    EXPECT_EQ(screen[1].substr(24, 29), "S  O  L      S  Y  S  T  E  M") << c.what;
    EXPECT_EQ(screen[6].substr(34, 18), "M E R C U R Y [F1]") << c.what;
    EXPECT_EQ(screen[16].substr(31, 9), std::string(1, '\x1a') + "  A L L ") << c.what;
    EXPECT_EQ(screen[17].substr(34, 13), "Q U I T <ESC>") << c.what;
  }
}

TEST(FunctionBodyMenu, StartsOnTheSunAndHasNoAll) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    const char* choice;
    const char* bodyName;
  };
  // The arrow starts on row 15: one Down reaches MOON on 16, the next QUIT on 17, and the third
  // stays there.
  const std::array<Case, 5> cases = {{
      {"Enter on SUN", {key::kEnter}, "S", "SUN"},
      {"Down to MOON", {key::kDown, key::kEnter}, "M", "MOON"},
      {"F3 at once", {key::F(3)}, "4", "MARS"},
      {"Down to QUIT, no further", {key::kDown, key::kDown, key::kDown, key::kEnter}, "N", "KEPT"},
      {"Esc", {key::kEsc}, "N", "KEPT"},
  }};
  for (const Case& c : cases) {
    Rig rig;
    ProgramState& s = rig.state;
    // A marker that no body uses: it survives only if leaving the menu does not touch the name.
    s.solar.bodyName = "KEPT";
    rig.backend.Snap();
    for (const auto& k : c.keys) rig.backend.Keys({k});
    FunctionBodyMenu(s);
    EXPECT_EQ(s.solar.SolarChoice, c.choice) << c.what;
    EXPECT_EQ(s.solar.bodyName, c.bodyName) << c.what;
    const auto& screen = rig.backend.snapshots.at(0);
    EXPECT_EQ(screen[14].substr(31, 13), std::string(1, '\x1a') + "  S U N [F9]") << c.what;
    EXPECT_EQ(screen[16].substr(34, 13), "Q U I T <ESC>") << c.what;
    EXPECT_EQ(screen[17], std::string(80, ' ')) << c.what;
  }
}

// --- End to end ---------------------------------------------------------

using testing::DataFile;
using testing::RunScript;

const std::string kToMainMenu = "clock 2026-03-14 21:07:30\nkeys {ESC}{ESC}{ESC}\nuntil K    O    R\n";
// Must start on the main menu. It refuses the current values with n, types new ones and stops on
// the body menu, so each test sends its own choice.
const std::string kSolSystem1990 =
    "keys {F6}n{ENTER}1990{ENTER}1{ENTER}1{ENTER}0{ENTER}0{ENTER}0{ENTER}\nuntil A L L\n";
// Starts and ends on the main menu, so it can be placed between other steps of a script.
std::string SaveAs(const std::string& name) {
  return "keys {F3}{F3}" + name + "{ENTER}{ESC}\nuntil K    O    R\n";
}

struct SavedObject {
  double x, y, magnitude;
  std::string name;
};

// Reads the objects back from a saved catalogue, in file order. Each pass moves to the line after
// a line break, so pass 0 stands on the second line and pass 10 on the twelfth, the first one
// taken as an object. The position after the final line break is skipped.
std::vector<SavedObject> Objects(const std::string& file) {
  std::vector<SavedObject> objects;
  std::size_t pos = 0;
  for (int line = 0; (pos = file.find("\r\n", pos)) != std::string::npos; ++line) {
    pos += 2;
    if (line < 10 || pos >= file.size()) continue;
    const auto f = SplitInputFields(file.substr(pos, file.find("\r\n", pos) - pos));
    std::string name = f[3];
    // The length test keeps a lone quote from making size() - 2 wrap around.
    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
    objects.push_back({ParseNumber(f[0]), ParseNumber(f[1]), ParseNumber(f[2]), name});
  }
  return objects;
}

TEST(SolarSystemScript, AllFor1990AppendsTheTenBodiesAfterTheCatalogue) {
  const auto r = RunScript(kToMainMenu + kSolSystem1990 + "keys {ENTER}\nuntil K    O    R\nscreen\n" +
                               SaveAs("S.DAT") + "quit\n",
                           {DataFile("shell_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Text(16, 32, 1), "\u2192");  // arrow on SOL SYSTEM
  const auto objects = Objects(r.File("S.DAT"));
  ASSERT_EQ(objects.size(), 15u);
  EXPECT_EQ(objects[0].name, "SIRIUS");
  struct Body {
    std::size_t index;
    const char* name;
    double raHours, decDegrees, tolerance;
  };
  // Indexes count from 0, so the bodies follow the five file objects at 5 to 14. Places given in
  // whole minutes and degrees get a tolerance of 0.5: Venus at 20 + 32/60 = 20.533 h passes from
  // 20.033 to 21.033. Names must match exactly, including distance and size.
  const std::array<Body, 10> bodies = {{
      {5, "MERCURY .773AU  8.71arcsec", 19.804, -20.54, 0.01},
      {6, "VENUS .307AU  55.0arcsec", 20 + 32 / 60.0, -17, 0.5},
      {7, "MARS 2.30AU  4.05arcsec", 16.515, -21.88, 0.01},
      {8, "JUPITER 4.17AU  47.1arcsec", 6 + 22 / 60.0, 23, 0.5},
      {9, "SATURN 11.0AU  14.9arcsec", 19.114, -22.25, 0.01},
      {10, "URANUS 20.3AU  3.23arcsec", 18.464, -23.57, 0.01},
      {11, "NEPTUNE 31.2AU  1.99arcsec", 18.817, -22.10, 0.01},
      {12, "PLUTO 30.2AU  .270arcsec", 15 + 14 / 60.0, -2, 0.5},
      {13, "MOON NEW", 21.904, -11.97, 0.01},
      {14, "SUN", 18.75, -23.0, 0.05},
  }};
  for (const Body& b : bodies) {
    const SavedObject& o = objects[b.index];
    EXPECT_EQ(o.name, b.name);
    EXPECT_NEAR(o.x, b.raHours, b.tolerance) << b.name;
    EXPECT_NEAR(o.y, b.decDegrees, b.tolerance) << b.name;
    EXPECT_EQ(o.magnitude, 99) << b.name;
  }
}

TEST(SolarSystemScript, EscComputesNothingAndQRepeatsTheWholeRun) {
  // Esc on the menu: the start-up bodies are dropped and nothing replaces
  // them. Q at the form after an all-bodies run: the ten bodies again.
  const auto r = RunScript(kToMainMenu + kSolSystem1990 + "keys {ESC}\nuntil K    O    R\n" + SaveAs("E.DAT") +
                               kSolSystem1990 + "keys {ENTER}\nuntil K    O    R\n" +
                               "keys {F6}q{ENTER}\nuntil K    O    R\n" + SaveAs("Q.DAT") + "quit\n",
                           {DataFile("shell_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(Objects(r.File("E.DAT")).size(), 5u);
  const auto repeated = Objects(r.File("Q.DAT"));
  // Fifteen and not 25: the repeated run replaces the ten bodies instead of appending ten more.
  ASSERT_EQ(repeated.size(), 15u);
  EXPECT_EQ(repeated[5].name.substr(0, 8), "MERCURY ");
  EXPECT_EQ(repeated[14].name, "SUN");
}

TEST(SolarSystemScript, StartUpSavesTheTenBodiesInHorizonCoordinates) {
  const auto r = RunScript(kToMainMenu + SaveAs("U.DAT") + "quit\n", {DataFile("shell_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const auto objects = Objects(r.File("U.DAT"));
  ASSERT_EQ(objects.size(), 15u);
  const std::array<const char*, 8> planets = {"MERCURY ", "VENUS ", "MARS ", "JUPITER ",
                                              "SATURN ", "URANUS ", "NEPTUNE ", "PLUTO "};
  // Only the fixed parts of each name are compared, since distance and size depend on the clock's
  // date.
  for (std::size_t k = 0; k < planets.size(); ++k) {
    const std::string& name = objects[5 + k].name;
    EXPECT_EQ(name.substr(0, std::string(planets[k]).size()), planets[k]) << name;
    EXPECT_NE(name.find("AU "), std::string::npos) << name;
    EXPECT_EQ(name.substr(name.size() - 6), "arcsec") << name;
  }
  const std::string& moon = objects[13].name;
  EXPECT_TRUE(moon == "MOON NEW" || moon == "MOON QUARTER" || moon == "MOON FULL") << moon;
  EXPECT_EQ(objects[14].name, "SUN");
  // Azimuth 0-360 and altitude; Sirius is no longer at 6.75 h.
  EXPECT_NE(objects[0].x, 6.752472);
  for (const SavedObject& o : objects) {
    EXPECT_GE(o.x, 0) << o.name;
    EXPECT_LE(o.x, 360) << o.name;
    EXPECT_GE(o.y, -90) << o.name;
    EXPECT_LE(o.y, 90) << o.name;
  }
}

}  // namespace
}  // namespace korvelin
