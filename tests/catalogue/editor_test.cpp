// The catalogue editor: its dialogues end to end through the scripted runner
// (screen texts at their columns, the catalogue as SAVE writes it), and the
// bookkeeping of typed objects against computed bodies in-process.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/CatalogueFixture.h"
#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/Editor.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/CatalogueBodies.h"
#include "ui/Menu.h"

namespace korvelin {
namespace {

using korvelin::testing::RunScript;
using korvelin::testing::ScriptResult;

// Values exact in single precision, so a SAVE writes them back as they are.
const std::array<std::string, 5> kSkyObjects = {
    "5.5,-5.25,4,\"M42\"",        "6.75,-16.5,-1.5,\"Sirius\"", "18.5,38.75,0,\"VEGA\"",
    "6.75,-16.5,-1.5,\"SIRIUS\"", "20.75,45.25,1.25,\"DENEB\"",
};

// Five records in file order: right ascension, declination, magnitude, quoted name. The prompts
// ask in another order (name, magnitude, R.A., Dec.), so typed answers and expected lines differ
// in sequence throughout these tests.
std::string SkyFile() {
  return testing::CatalogueFixture{.summary = "SKY", .objects = {kSkyObjects.begin(), kSkyObjects.end()}}.Text();
}

// A catalogue of n objects named X1 to Xn.
std::string BigFile(int n) {
  // Numbering starts at 1, so the last name carries the record count: n = 5000 ends with X5000,
  // which the capacity test looks for as the last saved line.
  testing::CatalogueFixture file{.summary = "BIG"};
  for (int k = 1; k <= n; ++k) file.objects.push_back("1,2,3,\"X" + std::to_string(k) + "\"");
  return file.Text();
}

// From start-up to the editor holding exactly `file`: out of the first views
// to the main menu (which ignores Esc), then CLEAR and RECALL, so that
// nothing start-up appended or converted is left.
std::string IntoEditorWith(const std::string& file) {
  // The first F2 opens the editor and F6 there is CLEAR; F3 then F2 is RECALL, with the file name
  // typed straight after it. The final F2 enters the editor again, and the closing newline lets
  // the caller append further script lines.
  return "clock 2024-03-15 21:30:00\n"
         "keys {ESC}{ESC}{ESC}\n"
         "until K    O    R    V    E    L    I    N 10\n"
         "keys {F2}{F6}{ESC}{F3}{F2}" +
         file + "{ENTER}{ESC}{F2}\n";
}
// From the editor menu: SAVE to OUT.DAT, then stop.
const std::string kSaveAndQuit = "keys {ESC}{F3}{F3}OUT.DAT{ENTER}{ESC}\nquit\n";

// The script passed in must end with a newline and leave the program at the editor menu, because
// the appended save sequence starts with the Esc that leaves that menu. A test that stops in the
// middle of a CHANGE walk therefore types q first.
ScriptResult RunEditor(const std::string& file, const std::string& bytes, const std::string& script) {
  return RunScript(IntoEditorWith(file) + script + kSaveAndQuit,
                   {{"ASTRO.DAT", SkyFile()}, {file, bytes}});
}

// OUT.DAT from line 10 on: the record count, the summary line, the objects.
std::vector<std::string> SavedFromLine10(const ScriptResult& run) {
  const std::string bytes = run.File("OUT.DAT");
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    // Lines must end in CR LF. A last line without it gets a visible marker, so a missing line end
    // fails the comparison instead of passing unnoticed.
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(at) + "<no line end>");
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines.size() > 9 ? std::vector<std::string>(lines.begin() + 9, lines.end()) : lines;
}

// Builds the list SavedFromLine10 should return. Saved("0", "SKY", {}) gives two lines, 0 and
// "SKY" in quotes. The objects are taken by value because the two header lines are inserted in
// front of them.
std::vector<std::string> Saved(const std::string& count, const std::string& summary,
                               std::vector<std::string> objects) {
  objects.insert(objects.begin(), {count, "\"" + summary + "\""});
  return objects;
}

// The arrow as UTF-8 text, as the scripted screens return it. The in-process tests compare single
// screen characters and use kMenuArrow instead.
const std::string kArrow = "\u2192";

// --- ENTER and ADD --------------------------------------------------------

TEST(EditorScript, EnterOfThreeObjectsThenQHoldsExactlyThoseThree) {
  // The answers run name, magnitude, R.A., Dec. The x typed as the magnitude of TWO is stored as
  // 0, and .25 is saved without a leading zero. The q at the fourth name prompt ends the entry and
  // stores nothing itself.
  const auto run = RunEditor("SKY.DAT", SkyFile(),
                             "keys {F3}ONE{ENTER}2.5{ENTER}5.5{ENTER}-10{ENTER}"
                             "TWO{ENTER}x{ENTER}12{ENTER}40.5{ENTER}\nscreen\n"
                             "keys SAY \"HI\"{ENTER}-1{ENTER}.25{ENTER}1{ENTER}q{ENTER}\nscreen\n");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto& typing = run.screen(1);
  EXPECT_EQ(typing.Text(1, 1, 14), "NAME:      ONE") << typing.All();
  // The count covers finished objects only: two are complete while the third name is being asked.
  // Three rows per object put the second Dec. on row 6 and the third name on row 7.
  EXPECT_EQ(typing.Text(1, 50, 15), "POINT COUNT  2 ");
  EXPECT_EQ(typing.Text(2, 1, 14), "MAGNITUDE: 2.5");
  EXPECT_EQ(typing.Text(3, 1, 9), "R.A.: 5.5");
  EXPECT_EQ(typing.Text(3, 30, 9), "DEC.: -10");
  EXPECT_EQ(typing.Text(6, 30, 11), "DEC.: 40.5 ");
  EXPECT_EQ(typing.Text(7, 1, 12), "NAME:       ");
  // The menu is back at once with the arrow on ENTER.
  EXPECT_EQ(run.screen(2).Text(2, 29, 21), "E   D   I   T   O   R") << run.screen(2).All();
  EXPECT_EQ(run.screen(2).Text(11, 32, 1), kArrow);
  // A typed double quote is kept as an apostrophe so the name reads back whole.
  EXPECT_EQ(SavedFromLine10(run),
            Saved("3", "SKY", {"5.5,-10,2.5,\"ONE\"", "12,40.5,0,\"TWO\"", ".25,1,-1,\"SAY 'HI'\""}));
}

TEST(EditorScript, AddWithYAtMagnitudeKeepsTheObjectsBefore) {
  // Here the walk is ended by y at the magnitude prompt, after the name THIRD was already typed.
  // The unfinished object is dropped, so five held objects plus two complete ones make the 7 in
  // the saved count.
  const auto run = RunEditor("SKY.DAT", SkyFile(),
                             "keys {F4}\nscreen\nkeys NEW1{ENTER}1{ENTER}2{ENTER}3{ENTER}"
                             "NEW2{ENTER}4{ENTER}5{ENTER}6{ENTER}THIRD{ENTER}y{ENTER}\nscreen\n");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(1, 1, 11), "NAME:      ") << run.screen(1).All();
  EXPECT_EQ(run.screen(1).Text(1, 50, 15), "POINT COUNT  5 ");
  // Menu rows lie two apart: HELP is on row 7, ENTER on 11, ADD on 13 and CHANGE on 15. The arrow
  // checks rely on this to tell which item was run last.
  EXPECT_EQ(run.screen(2).Text(13, 32, 1), kArrow) << run.screen(2).All();
  std::vector<std::string> objects(kSkyObjects.begin(), kSkyObjects.end());
  objects.emplace_back("2,3,1,\"NEW1\"");
  objects.emplace_back("5,6,4,\"NEW2\"");
  EXPECT_EQ(SavedFromLine10(run), Saved("7", "SKY", objects));
}

TEST(EditorScript, AddStopsAtTheCapacity) {
  struct Case {
    int held;
    std::string typed;
    std::string lastLine;
  };
  const std::array<Case, 2> cases = {{
      // One object still fits; the message follows it.
      {4999, "LAST{ENTER}1{ENTER}2{ENTER}3{ENTER}", "2,3,1,\"LAST\""},
      // Nothing is asked and nothing stored.
      {5000, "", "1,2,3,\"X5000\""},
  }};
  for (const auto& c : cases) {
    // For 5000 held objects no answers are typed, so the message has to appear straight after F4.
    // With 4999 it appears only once the one remaining slot is filled.
    const auto run = RunEditor("BIG.DAT", BigFile(c.held), "keys {F4}" + c.typed + "\nscreen\n");
    ASSERT_EQ(run.exitStatus, 0) << c.held << run.err;
    EXPECT_EQ(run.screen(1).Text(12, 29, 22), "MAXIMUM LIMIT EXCEEDED") << c.held << run.screen(1).All();
    const auto saved = SavedFromLine10(run);
    // 5002 lines are the count, the summary and 5000 objects.
    ASSERT_EQ(saved.size(), 5002u) << c.held;
    EXPECT_EQ(saved.front(), "5000") << c.held;
    EXPECT_EQ(saved.back(), c.lastLine) << c.held;
  }
}

// --- CHANGE -----------------------------------------------------------------

TEST(EditorScript, ChangeShowsEachEntryAndEditsItInPlace) {
  // An entry takes four answers: name, magnitude, R.A. and Dec. An empty answer keeps the stored
  // value, which is why the declination stays -5.25 in the saved record.
  const auto run = RunEditor("SKY.DAT", SkyFile(),
                             "keys {F5}\nscreen\n"
                             "keys NEBULA{ENTER}3.5{ENTER}5.75{ENTER}{ENTER}\nscreen\nkeys q{ENTER}\n");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto& first = run.screen(1);
  EXPECT_EQ(first.Text(1, 1, 5), " M42 ") << first.All();
  EXPECT_EQ(first.Text(2, 1, 7), " +4.00 ");
  EXPECT_EQ(first.Text(3, 1, 8), "  +5.50 ");
  EXPECT_EQ(first.Text(3, 30, 8), "  -5.25 ");
  EXPECT_EQ(first.Text(4, 1, 5), " M42 ");
  // The magnitude and coordinate lines are typed over at columns 2, 1 and 30.
  const auto& edited = run.screen(2);
  EXPECT_EQ(edited.Text(4, 1, 8), " NEBULA ") << edited.All();
  // Typing does not erase what was shown. 3.5 typed from column 2 over " +4.00 " leaves the last
  // two zeros standing, giving " 3.500 "; the stored value is still 3.5.
  EXPECT_EQ(edited.Text(5, 1, 7), " 3.500 ");
  // The same effect from column 1: 5.75 covers the first four characters of "  +5.50 " and leaves
  // ".50 ", so the row reads 5.75.50 while the record gets 5.75.
  EXPECT_EQ(edited.Text(6, 1, 8), "5.75.50 ");
  EXPECT_EQ(edited.Text(6, 30, 8), "  -5.25 ");
  EXPECT_EQ(edited.Text(7, 1, 8), " Sirius ");
  std::vector<std::string> objects(kSkyObjects.begin(), kSkyObjects.end());
  objects[0] = "5.75,-5.25,3.5,\"NEBULA\"";
  EXPECT_EQ(SavedFromLine10(run), Saved("5", "SKY", objects));
}

TEST(EditorScript, AddOnSlotThreeInsertsBeforeItAndTheWalkGoesOnWithIt) {
  // Eight empty answers pass two entries at four each, so ADD is typed at the name of slot 3.
  const auto run = RunEditor("SKY.DAT", SkyFile(),
                             "keys {F5}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"
                             "ADD{ENTER}NEW{ENTER}1{ENTER}2{ENTER}3{ENTER}\nscreen\nkeys q{ENTER}\n");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const auto& screen = run.screen(1);
  EXPECT_EQ(screen.Text(1, 1, 16), " NAME:      NEW ") << screen.All();
  EXPECT_EQ(screen.Text(2, 1, 15), " MAGNITUDE: 1  ");
  EXPECT_EQ(screen.Text(3, 1, 4), "? 2 ");
  EXPECT_EQ(screen.Text(3, 30, 4), "? 3 ");
  // VEGA has moved to slot 4 and is the next entry shown, so the inserted object is not itself
  // offered for editing.
  EXPECT_EQ(screen.Text(4, 1, 6), " VEGA ");
  EXPECT_EQ(screen.Text(7, 1, 6), " VEGA ");
  std::vector<std::string> objects(kSkyObjects.begin(), kSkyObjects.end());
  objects.insert(objects.begin() + 2, "2,3,1,\"NEW\"");
  EXPECT_EQ(SavedFromLine10(run), Saved("6", "SKY", objects));
}

TEST(EditorScript, DelOnTheLastSlotEndsTheWalk) {
  // No q follows DEL. DENEB is in slot 5 of 5, so after the delete no entry is left to go on with
  // and the menu must return by itself; otherwise the save keys would be taken as answers.
  const auto run = RunEditor("SKY.DAT", SkyFile(),
                             "keys {F5}FIND{ENTER}DEN{ENTER}\nscreen\nkeys DEL{ENTER}\nscreen\n");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.screen(1).Text(1, 1, 10), "FIND: DEN ") << run.screen(1).All();
  EXPECT_EQ(run.screen(1).Text(2, 1, 7), " DENEB ");
  EXPECT_EQ(run.screen(2).Text(2, 29, 21), "E   D   I   T   O   R") << run.screen(2).All();
  EXPECT_EQ(run.screen(2).Text(15, 32, 1), kArrow);
  EXPECT_EQ(SavedFromLine10(run),
            Saved("4", "SKY", std::vector<std::string>(kSkyObjects.begin(), kSkyObjects.end() - 1)));
}

TEST(EditorScript, FindComparesTheUpperCaseAnswerWithTheNameAsStored) {
  struct Case {
    const char* answer;
    const char* shown;  // name the walk goes on with; "" for the menu
  };
  // "sir" becomes SIR, which does not match Sirius in slot 2 but does match SIRIUS in slot 4. "s"
  // becomes S and stops at Sirius, the earlier slot. An empty answer matches the first entry, and
  // xyz matches none and leads back to the menu.
  const std::array<Case, 4> cases = {{{"sir", " SIRIUS "}, {"s", " Sirius "}, {"", " M42 "}, {"xyz", ""}}};
  for (const auto& c : cases) {
    const auto run = RunEditor("SKY.DAT", SkyFile(),
                               std::string("keys {F5}FIND{ENTER}") + c.answer + "{ENTER}\nscreen\nkeys q{ENTER}\n");
    ASSERT_EQ(run.exitStatus, 0) << c.answer << run.err;
    const auto& screen = run.screen(1);
    if (*c.shown) {
      // The compared width comes from the expected text, whose trailing blank also proves that the
      // name ends there.
      EXPECT_EQ(screen.Text(2, 1, static_cast<int>(std::string(c.shown).size())), c.shown)
          << c.answer << screen.All();
    } else {
      EXPECT_EQ(screen.Text(15, 32, 1), kArrow) << c.answer << screen.All();
    }
  }
}

TEST(EditorScript, ClearThenSaveWritesNoObjects) {
  // CLEAR drops the objects but not the summary, so SKY is still written above an empty list.
  const auto run = RunEditor("SKY.DAT", SkyFile(), "keys {F6}\n");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(SavedFromLine10(run), Saved("0", "SKY", {}));
}

// --- In-process: the catalogue after the editor --------------------------

namespace key = korvelin::testing::key;

// The order matters: MOON is ninth, so its slot is the block start plus 8, as in 6 + 8 = 14.
constexpr std::array<const char*, 10> kBodies = {"MERCURY", "VENUS",   "MARS",  "JUPITER", "SATURN",
                                                 "URANUS",  "NEPTUNE", "PLUTO", "MOON",    "SUN"};

// Five own objects A to E, then the ten computed bodies in slots 6 to 15.
class EditorBookkeeping : public ::testing::Test {
 protected:
  // Also called by hand inside loops to reset the same rig between cases. It restores the slots 1
  // to 15, the counts and the block positions, so a case may change these freely.
  void SetUp() override {
    Catalogue& c = cat();
    const std::array<const char*, 5> own = {"A", "B", "C", "D", "E"};
    int slot = 1;
    for (const char* name : own) Put(slot++, name, 1);
    for (const char* name : kBodies) Put(slot++, name, 99);
    c.count = 15;
    c.baseCount = 5;
    c.holdsCelestial = 1;
    rig.state.solar.solarBlockStart = 6;
    rig.state.solar.moonSlot = 14;
  }
  void Put(int slot, const char* name, float magnitude) {
    Catalogue& c = cat();
    const auto at = static_cast<std::size_t>(slot);
    c.name[at] = name;
    c.magnitude[at] = magnitude;
    // Both coordinate pairs start out equal and unique to the slot (slot 3 gets 3 and -3), so a
    // test can tell an untouched value from an edited one.
    c.coordX[at] = c.celestialRa[at] = static_cast<float>(slot);
    c.coordY[at] = c.celestialDec[at] = static_cast<float>(-slot);
  }
  // Runs the editor: function key `item`, then the typed text, then Esc.
  void Run(int item, const std::string& typed) {
    // Keys and text are queued beforehand, and EditorMenu consumes them until the final Esc makes
    // it return. The row is set to 15 on entry so that the 8 found afterwards must come from the
    // editor.
    rig.state.menu.menuRow = 15;
    rig.backend.Keys({key::F(item)});
    rig.backend.Type(typed);
    rig.backend.Keys({key::kEsc});
    EditorMenu(rig.state);
    EXPECT_EQ(rig.state.menu.menuRow, 8);
  }
  std::string Names() {
    // Slots count from 1; slot 0 is not listed.
    std::string all;
    for (int k = 1; k <= cat().count; ++k) all += (k > 1 ? " " : "") + cat().name[static_cast<std::size_t>(k)].str();
    return all;
  }
  Catalogue& cat() { return rig.state.catalogue; }
  testing::Rig rig;
};

TEST_F(EditorBookkeeping, TypedObjectsGoBeforeTheComputedBodiesAndDeletesKeepTheCountsTrue) {
  struct Case {
    const char* what;
    int item;
    std::string typed;
    std::string names;
    int baseCount, solarBlockStart;
  };
  const std::string bodies = "MERCURY VENUS MARS JUPITER SATURN URANUS NEPTUNE PLUTO MOON SUN";
  // Own objects must stay in front of the computed block. ADD of two moves baseCount from 5 to 7
  // and the block start from 6 to 8. An insert on MARS, inside the block, lands before MERCURY
  // instead. Deleting VENUS leaves baseCount at 5 but breaks up the block, which a start of 0
  // records; ENTER replaces the whole catalogue and also gives 0.
  const std::vector<Case> cases = {
      {"ADD of two", 4, "N1\r1\r2\r3\rN2\r1\r2\r3\rq\r", "A B C D E N1 N2 " + bodies, 7, 8},
      {"insert on MARS", 5, "FIND\rMARS\rADD\rN\r1\r2\r3\rq\r", "A B C D E N " + bodies, 6, 7},
      {"insert on C", 5, "FIND\rC\rADD\rN\r1\r2\r3\rq\r", "A B N C D E " + bodies, 6, 7},
      {"delete of B", 5, "FIND\rB\rDEL\rq\r", "A C D E " + bodies, 4, 5},
      {"delete of VENUS", 5, "FIND\rVENUS\rDEL\rq\r",
       "A B C D E MERCURY MARS JUPITER SATURN URANUS NEPTUNE PLUTO MOON SUN", 5, 0},
      {"ENTER", 3, "N\r1\r2\r3\rq\r", "N", 1, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    Run(c.item, c.typed);
    EXPECT_EQ(Names(), c.names) << c.what;
    EXPECT_EQ(cat().baseCount, c.baseCount) << c.what;
    EXPECT_EQ(rig.state.solar.solarBlockStart, c.solarBlockStart) << c.what;
    // With a start of 0 there is no complete block, so the Moon's slot and the first body are not
    // checked.
    if (c.solarBlockStart != 0) {
      EXPECT_EQ(rig.state.solar.moonSlot, c.solarBlockStart + 8) << c.what;
      EXPECT_EQ(cat().name[static_cast<std::size_t>(c.solarBlockStart)].str(), "MERCURY") << c.what;
    }
  }
}

TEST_F(EditorBookkeeping, ATypedObjectCarriesItsPlaceInBothPairs) {
  cat().holdsCelestial = 0;  // a converted catalogue: the prompts still ask for RA and Dec
  Run(4, "NEW\r2\r5.5\r-7.25\rq\r");
  // Slot 6 is the first one after the five own objects; MERCURY held it before the ADD.
  const auto at = static_cast<std::size_t>(6);
  EXPECT_EQ(cat().name[at].str(), "NEW");
  EXPECT_EQ(cat().magnitude[at], 2.0f);
  EXPECT_EQ(cat().coordX[at], 5.5f);
  EXPECT_EQ(cat().coordY[at], -7.25f);
  EXPECT_EQ(cat().celestialRa[at], 5.5f);
  EXPECT_EQ(cat().celestialDec[at], -7.25f);
  EXPECT_EQ(cat().holdsCelestial, 0);
}

TEST_F(EditorBookkeeping, ACoordinateEditReachesTheCelestialPairOnlyWhileItIsCelestial) {
  for (int celestial : {1, 0}) {
    SetUp();
    cat().holdsCelestial = celestial;
    // The two empty answers keep name and magnitude; 7.5 and 30 then replace the coordinates of
    // slot 1.
    Run(5, "\r\r7.5\r30\rq\r");
    EXPECT_EQ(cat().coordX[1], 7.5f) << celestial;
    EXPECT_EQ(cat().coordY[1], 30.0f) << celestial;
    // When the flag is 0 the celestial pair must keep the 1 and -1 that Put gave slot 1, although
    // coordX and coordY have changed.
    EXPECT_EQ(cat().celestialRa[1], celestial ? 7.5f : 1.0f) << celestial;
    EXPECT_EQ(cat().celestialDec[1], celestial ? 30.0f : -1.0f) << celestial;
  }
}

TEST_F(EditorBookkeeping, InsertAtTheCapacityStoresNothingAndTheWalkStaysOnTheEntry) {
  // Only the count is raised; the slots after 15 stay unfilled, which is enough to trigger the
  // limit.
  cat().count = Catalogue::CatalogueCapacity;
  rig.state.menu.menuRow = 15;
  rig.backend.Keys({key::F(5)});
  rig.backend.Type("ADD\r");
  // The snapshot has to fall between the refused ADD and the q, so the keys are queued here step
  // by step instead of through Run.
  rig.backend.Snap();
  rig.backend.Type("q\r");
  rig.backend.Keys({key::kEsc});
  EditorMenu(rig.state);
  ASSERT_EQ(rig.backend.snapshots.size(), 1u);
  const auto& screen = rig.backend.snapshots[0];
  EXPECT_EQ(screen[11].substr(30, 18), "AT BUFFER CAPACITY");
  // The row below the message shows A again: the walk has not moved on to B.
  EXPECT_EQ(screen[12].substr(0, 3), " A ");
  EXPECT_EQ(cat().count, Catalogue::CatalogueCapacity);
  EXPECT_EQ(cat().baseCount, 5);
  // Slots 1 and 6 still hold their old names, so nothing was shifted to make room before the limit
  // was noticed.
  EXPECT_EQ(cat().name[1].str(), "A");
  EXPECT_EQ(cat().name[6].str(), "MERCURY");
}

TEST(Editor, ClearEmptiesTheCatalogueAndLeavesTheHarmlessFirstPoint) {
  testing::Rig rig;
  Catalogue& c = rig.state.catalogue;
  c.count = c.baseCount = 3;
  c.name[1] = "A";
  c.holdsCelestial = 0;
  rig.state.solar.solarBlockStart = 2;
  // The flag starts at 0 and the block start at 2, so the values checked below can only come from
  // CLEAR.
  rig.state.menu.menuRow = 15;
  rig.backend.Keys({key::F(6), key::kEsc});
  EditorMenu(rig.state);
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(c.baseCount, 0);
  EXPECT_EQ(c.holdsCelestial, 1);
  EXPECT_EQ(rig.state.solar.solarBlockStart, 0);
  // Slot 1 is given coordinates and a magnitude even though the count is 0, so code reading the
  // first slot of an empty catalogue finds fixed values and not those of the deleted object.
  EXPECT_EQ(c.coordX[1], 0.01f);
  EXPECT_EQ(c.coordY[1], 0.01f);
  EXPECT_EQ(c.magnitude[1], 8.0f);
  EXPECT_TRUE(c.name[1].empty());
}

TEST(Editor, MenuOpensOnTheCallersRowAndHelpShowsTheEditorHelpFile) {
  testing::Rig rig;
  // Two help files with different texts are present, so showing the wrong one would fail the test.
  rig.os.files["HELP3.DOC"] = "EDITOR HELP TEXT\r\n";
  rig.os.files["HELP1.DOC"] = "MAIN HELP TEXT\r\n";
  rig.state.menu.menuRow = 15;
  // Three snapshots: the menu as opened, the help text, and the menu again after a key has closed
  // the help.
  rig.backend.Snap().Keys({key::F(1)}).Snap().Keys({" "}).Snap().Keys({key::kEsc});
  EditorMenu(rig.state);
  EXPECT_EQ(rig.state.menu.menuRow, 8);
  ASSERT_EQ(rig.backend.snapshots.size(), 3u);
  const auto& menu = rig.backend.snapshots[0];
  EXPECT_EQ(menu[1].substr(28, 21), "E   D   I   T   O   R");
  // Snapshot rows and columns count from 0, so index 14 is screen row 15, the row the caller
  // passed in.
  EXPECT_EQ(menu[14].substr(31, 19), std::string(1, kMenuArrow) + "  C H A N G E [F5]");
  EXPECT_EQ(menu[18].substr(34, 17), "R E T U R N <ESC>");
  EXPECT_NE(rig.backend.snapshots[1][0].find("EDITOR HELP TEXT"), std::string::npos);
  // Back from HELP with the arrow on HELP.
  EXPECT_EQ(rig.backend.snapshots[2][6][31], kMenuArrow);
  EXPECT_EQ(rig.backend.snapshots[2][14][31], ' ');
}

TEST(Editor, TimeTakesTheDateAndTimeFromTheClock) {
  testing::Rig rig;
  ObserverSettings& o = rig.state.observer;
  // The clock supplies only date and time, so a zone set beforehand must come through unchanged.
  o.timeZone = 5;
  rig.state.menu.menuRow = 15;
  rig.backend.Keys({key::F(2), key::kEsc});
  EditorMenu(rig.state);
  // The fake clock reads 2026-03-14 21:07:30.
  EXPECT_EQ(o.year, 2026.0f);
  EXPECT_EQ(o.month, 3.0f);
  EXPECT_EQ(o.day, 14.0f);
  EXPECT_EQ(o.hour, 21.0f);
  EXPECT_EQ(o.minute, 7.0f);
  EXPECT_EQ(o.timeZone, 5.0f);
}

TEST(Editor, AnObjectAddedAfterTheBodiesSurvivesTheirRecomputation) {
  testing::Rig rig;
  ProgramState& state = rig.state;
  Catalogue& c = state.catalogue;
  state.observer.year = 2024;
  state.observer.month = 3;
  state.observer.day = 15;
  state.observer.hour = 21;
  c.count = c.baseCount = 3;
  for (int k = 1; k <= 3; ++k) c.name[static_cast<std::size_t>(k)] = "OWN" + std::to_string(k);
  // Appends the ten bodies behind the three own objects, giving 13 and setting the block that ADD
  // must respect.
  ComputeAllBodies(state.observer, state.solar, state.catalogue);
  ASSERT_EQ(c.count, 13);

  state.menu.menuRow = 15;
  rig.backend.Keys({key::F(4)});
  rig.backend.Type("TYPED\r1\r2\r3\rq\r");
  rig.backend.Keys({key::kEsc});
  EditorMenu(state);

  // What SOL SYSTEM does before it appends the bodies again.
  c.count = c.baseCount;
  state.solar.solarBlockStart = 0;
  ComputeAllBodies(state.observer, state.solar, state.catalogue);

  ASSERT_EQ(c.count, 14);
  int typed = 0;
  std::array<int, kBodies.size()> seen{};
  for (int k = 1; k <= c.count; ++k) {
    const std::string name = c.name[static_cast<std::size_t>(k)].str();
    if (name == "TYPED") ++typed;
    for (std::size_t b = 0; b < kBodies.size(); ++b)
      if (name.rfind(kBodies[b], 0) == 0) ++seen[b];
  }
  EXPECT_EQ(typed, 1);
  EXPECT_EQ(c.name[4].str(), "TYPED");
  // Exactly one of each body shows that the old block was replaced and not doubled: 4 own objects
  // plus 10 bodies make 14.
  for (std::size_t b = 0; b < kBodies.size(); ++b) EXPECT_EQ(seen[b], 1) << kBodies[b];
  EXPECT_EQ(state.solar.solarBlockStart, 5);
}

}  // namespace
}  // namespace korvelin
