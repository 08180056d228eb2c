// The whole-catalogue and single-object horizon conversion: in-process for
// the bookkeeping, end to end through the scripted runner for the screens
// and the stored entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "astro/Conversion.h"
#include "model/astro/Horizon.h"
#include "model/astro/Time.h"
#include "text/Error.h"
#include "text/NumberText.h"

namespace korvelin {
namespace {

using testing::Rig;
namespace key = testing::key;

std::string Row(const Rig& rig, int row) { return testing::ScreenText(rig.display())[static_cast<std::size_t>(row - 1)]; }

// A celestial catalogue of three objects for a site at 51.5 N.
void ThreeObjects(ProgramState& s) {
  s.observer = {};
  s.observer.year = 1990;
  s.observer.latitudeDeg = 51.5f;
  const std::array<std::array<float, 2>, 3> places = {{{6.75f, -16.7f}, {5.6f, -5.4f}, {0.7f, 90.0f}}};
  for (std::size_t k = 0; k < places.size(); ++k) {
    s.catalogue.celestialRa[k + 1] = s.catalogue.coordX[k + 1] = places[k][0];
    s.catalogue.celestialDec[k + 1] = s.catalogue.coordY[k + 1] = places[k][1];
  }
  s.catalogue.count = s.catalogue.baseCount = 3;
  s.catalogue.holdsCelestial = 1;
}

TEST(HorizonConversion, WholeCatalogueConvertsFromTheCelestialCopyAndShowsTheCount) {
  Rig rig;
  ProgramState& s = rig.state;
  ThreeObjects(s);
  s.observer.libraryAnswer = "Y";
  s.menu.objectIndex = 42;
  HorizonConversion(s);

  EXPECT_EQ(Row(rig, 20).substr(43, 3), " 3 ");
  EXPECT_EQ(s.menu.objectIndex, 4);
  EXPECT_EQ(s.catalogue.holdsCelestial, 0);
  EXPECT_FALSE(s.catalogue.summaryLine.empty());
  // The celestial copy stays; the pole star's altitude is the latitude.
  EXPECT_EQ(s.catalogue.celestialRa[1], 6.75f);
  EXPECT_EQ(s.catalogue.celestialDec[3], 90.0f);
  EXPECT_NEAR(s.catalogue.coordY[3], 51.5, 1e-3);
  // (The pole's azimuth has no meaning.)
  for (int i = 1; i <= 2; ++i) {
    EXPECT_GE(s.catalogue.coordX[static_cast<std::size_t>(i)], 0) << i;
    EXPECT_LT(s.catalogue.coordX[static_cast<std::size_t>(i)], 360) << i;
  }

  // The real-time entry converts again from the same copy, for a later
  // moment, without the already-converted check.
  const float firstAzimuth = s.catalogue.coordX[1];
  s.observer.hour = 1;
  ConvertNow(s);
  EXPECT_NE(s.catalogue.coordX[1], firstAzimuth);
  s.observer.hour = 0;
  ConvertNow(s);
  EXPECT_EQ(s.catalogue.coordX[1], firstAzimuth);
}

TEST(HorizonConversion, TheCounterShowsEachNumberAsAPrintedNumber) {
  for (int count : {1, 10, 999, 5000}) {
    Rig rig;
    ProgramState& s = rig.state;
    ThreeObjects(s);
    s.catalogue.count = count;
    ConvertCatalogue(s, true);
    const std::string shown = PrintNumberText(static_cast<float>(count));
    EXPECT_EQ(Row(rig, 20).substr(43, shown.size()), shown) << count;
  }
}

// Only the cells that change are drawn again; the pixels after the pass must
// still be those of the last number written once over what was there, also
// where a line crossed the counter and where the number grew a digit.
TEST(HorizonConversion, TheCounterEndsWithThePixelsOfItsLastNumber) {
  const platform::Font font = platform::Font::Load(platform::Font::DefaultDirectory());
  for (const int count : {9, 10, 1003}) {
    testing::FakeBackend backend, referenceBackend;
    testing::MemoryOs os, referenceOs;
    platform::Console console(font, backend, os), reference(font, referenceBackend, referenceOs);
    auto s = std::make_unique<ProgramState>(console);
    ThreeObjects(*s);
    s->catalogue.count = count;
    // The first number already stands there, with a line drawn through it.
    for (platform::Console* c : {&console, &reference}) {
      c->SetColour(s->menu.frameColour, s->menu.backgroundColour);
      c->Locate(20, 44);
      c->PrintText(" 1 ");
      c->Line(0, 20 * 14 - 7, 639, 20 * 14 - 7, 5);
    }
    ConvertNow(*s);
    reference.Locate(20, 44);
    reference.PrintText(" " + std::to_string(count) + " ");
    constexpr std::size_t kPixels = std::size_t{platform::kScreenWidth} * platform::kScreenHeight;
    std::vector<std::uint8_t> shown(kPixels), expected(kPixels);
    console.display().CopyPixels(shown.data());
    reference.display().CopyPixels(expected.data());
    EXPECT_TRUE(shown == expected) << count;
  }
}

TEST(HorizonConversion, AnObjectOnTheMeridianAtTheLatitudeStandsAtTheZenith) {
  Rig rig;
  ProgramState& s = rig.state;
  ThreeObjects(s);
  s.time = SiderealTimeOf(s.observer);
  s.catalogue.celestialRa[2] = static_cast<float>(s.time.localSiderealTime);
  s.catalogue.celestialDec[2] = 51.5f;
  ConvertCatalogue(s, false);
  EXPECT_NEAR(s.catalogue.coordY[2], 90.0, 0.01);
  // Without the counter nothing is drawn.
  EXPECT_EQ(Row(rig, 20), std::string(80, ' '));
}

// The pass prepares the site once and takes several objects at a time; each
// object must still come out in exactly the bits of its own conversion.
TEST(HorizonConversion, TheWholePassGivesEachObjectTheBitsOfItsOwnConversion) {
  struct Site {
    float latitudeDeg, latitudeMin, latitudeSec, timeZone, hour;
  };
  // North, south with parts of both signs, the pole, an eastern zone.
  const std::array<Site, 4> sites = {
      {{59, 55, 0, -1, 21}, {-33, -52, -7, 3, 4}, {90, 0, 0, 0, 12}, {0, 1, 30, -10, 23}}};
  for (const Site& site : sites) {
    for (const bool counter : {false, true}) {
      Rig rig, reference;
      for (ProgramState* s : {&rig.state, &reference.state}) {
        s->observer.latitudeDeg = site.latitudeDeg;
        s->observer.latitudeMin = site.latitudeMin;
        s->observer.latitudeSec = site.latitudeSec;
        s->observer.timeZone = site.timeZone;
        s->observer.hour = site.hour;
        s->observer.year = 2026;
      }
      Catalogue& cat = rig.state.catalogue;
      cat.count = 1003;  // not a whole number of the groups the pass takes
      for (int i = 1; i <= cat.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        cat.celestialRa[k] = static_cast<float>((i * 7919) % 24000) / 1000.0f;
        cat.celestialDec[k] = static_cast<float>((i * 104729) % 18001) / 100.0f - 90.0f;
      }
      ConvertCatalogue(rig.state, counter);

      ProgramState& r = reference.state;
      r.time = SiderealTimeOf(r.observer);
      for (int i = 1; i <= cat.count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        r.conversion = HorizonPlaceOf(r.time, r.observer, cat.celestialRa[k], cat.celestialDec[k]);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(cat.coordX[k]),
                  std::bit_cast<std::uint32_t>(static_cast<float>(r.conversion.azimuth)))
            << i << " at " << site.latitudeDeg << " counter " << counter;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(cat.coordY[k]),
                  std::bit_cast<std::uint32_t>(static_cast<float>(r.conversion.altitude)))
            << i << " at " << site.latitudeDeg << " counter " << counter;
      }
      // The results of the last object stay, as after one conversion.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(rig.state.conversion.azimuth),
                std::bit_cast<std::uint64_t>(r.conversion.azimuth));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(rig.state.conversion.altitude),
                std::bit_cast<std::uint64_t>(r.conversion.altitude));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(rig.state.time.localSiderealTime),
                std::bit_cast<std::uint64_t>(r.time.localSiderealTime));
      EXPECT_EQ(rig.state.menu.objectIndex, cat.count + 1);
    }
  }
}

// The answer is compared whole: only "Y"/"y" converts the catalogue, only
// "N"/"n" gets past the check on a horizon catalogue.
TEST(HorizonConversion, TheLibraryAnswerChoosesTheMode) {
  enum Outcome { kRefused, kWhole, kSingle };
  struct Case {
    const char* answer;
    int holdsCelestial;
    Outcome outcome;
  };
  const std::array<Case, 8> cases = {{
      {"Y", 1, kWhole},
      {"y", 0, kRefused},
      {"N", 0, kSingle},
      {"n", 1, kSingle},
      {"yes", 1, kSingle},
      {"no", 0, kRefused},
      {"x", 0, kRefused},
      {"x", 1, kSingle},
  }};
  for (const Case& c : cases) {
    Rig rig;
    ProgramState& s = rig.state;
    ThreeObjects(s);
    s.catalogue.holdsCelestial = c.holdsCelestial;
    s.catalogue.summaryLine = "untouched";
    s.observer.libraryAnswer = c.answer;
    rig.backend.Snap().Keys({" "});
    HorizonConversion(s);
    const std::string what = std::string(c.answer) + " on " + std::to_string(c.holdsCelestial);
    EXPECT_EQ(s.catalogue.count, c.outcome == kSingle ? 4 : 3) << what;
    EXPECT_EQ(s.catalogue.summaryLine == "untouched", c.outcome == kRefused) << what;
    EXPECT_EQ(s.catalogue.holdsCelestial, c.outcome == kRefused ? c.holdsCelestial : 0) << what;
    if (c.outcome == kRefused) {
      ASSERT_EQ(rig.backend.snapshots.size(), 1u) << what;
      EXPECT_EQ(rig.backend.snapshots[0][11].substr(31, 17), "ALREADY CONVERTED") << what;
      ASSERT_EQ(rig.backend.delays.size(), 1u) << what;
      EXPECT_EQ(rig.backend.delays[0], platform::Console::DelayTicks(2)) << what;
    }
  }
}

TEST(HorizonConversion, TheRealTimeUpdateNeitherShowsNorStoresTheSingleObject) {
  Rig rig;
  ProgramState& s = rig.state;
  ThreeObjects(s);
  s.observer.libraryAnswer = "N";
  s.observer.decDeg = 51;
  s.menu.batchMode = 1;
  HorizonConversion(s);  // no key queued: it must not wait for one
  EXPECT_EQ(s.catalogue.count, 3);
  EXPECT_EQ(Row(rig, 25), std::string(80, ' '));
  EXPECT_GT(s.conversion.altitude, 0);
  EXPECT_EQ(s.catalogue.holdsCelestial, 0);
}

TEST(HorizonConversion, ASingleObjectBeyondTheLastSlotIsCodeNine) {
  Rig rig;
  ProgramState& s = rig.state;
  ThreeObjects(s);
  s.catalogue.count = Catalogue::kLastSlot;
  s.observer.libraryAnswer = "N";
  try {
    HorizonConversion(s);
    FAIL() << "the entry was stored beyond the last slot";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kSubscriptOutOfRange);
  }
  EXPECT_EQ(s.catalogue.count, Catalogue::kLastSlot);
}

// --- End to end ---------------------------------------------------------

using testing::DataFile;
using testing::RunScript;
using testing::Screen;

const std::string kFromStartUpToMainMenu =
    "clock 2026-03-14 21:07:30\nkeys {ESC}{ESC}{ESC}\nuntil K    O    R\n";

// HORIZON for 1990-01-01 0 h at 0 E, 51 28 38 N, one object at 6 h, +20.
const std::string kSingleObjectHorizon =
    "keys {F5}n{ENTER}1990{ENTER}1{ENTER}1{ENTER}0{ENTER}0{ENTER}0{ENTER}"
    "0{ENTER}0{ENTER}0{ENTER}51{ENTER}28{ENTER}38{ENTER}n{ENTER}"
    "6{ENTER}0{ENTER}0{ENTER}20{ENTER}0{ENTER}0{ENTER}\n"
    "until PRESS ANY KEY\nscreen\nkeys x\nuntil K    O    R\nscreen\n";

std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST(HorizonScript, SingleObjectShowsItsFourLinesAndBecomesTheNextEntry) {
  const auto r = RunScript(kFromStartUpToMainMenu + kSingleObjectHorizon +
                               "keys {F3}{F3}H.DAT{ENTER}{ESC}\nuntil K    O    R\nquit\n",
                           {DataFile("shell_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Screen& result = r.screen(1);
  EXPECT_EQ(result.Row(21), Padded("ALTITUDE            57.5")) << result.All();
  EXPECT_EQ(result.Row(22), Padded("AZIMUTH            198.4"));
  EXPECT_EQ(result.Row(23), Padded("LST                 6.6922"));
  EXPECT_EQ(result.Row(24), Padded("JULIAN DATE        2447892.500"));
  EXPECT_EQ(result.Row(25), Padded(std::string(33, ' ') + "PRESS ANY KEY"));
  // The form stays on view above the result.
  EXPECT_EQ(result.Text(19, 1, 10), "dec. sec. ");
  // Back on the main menu with the arrow on HORIZON.
  EXPECT_EQ(r.screen(2).Text(14, 32, 1), "\u2192");

  // Five file objects, the ten start-up bodies and the converted object.
  // The last body computed was the Sun, so the entry is named SUN.
  const std::string saved = r.File("H.DAT");
  EXPECT_NE(saved.find("\r\n16\r\n"), std::string::npos) << saved;
  const std::string last = saved.substr(saved.rfind("\r\n", saved.size() - 3) + 2);
  EXPECT_EQ(last.substr(0, 7), "198.366") << last;
  EXPECT_NE(last.find(",57.486"), std::string::npos) << last;
  EXPECT_EQ(last.substr(last.size() - 7), "\"SUN\"\r\n") << last;
}

TEST(HorizonScript, ASecondWholeCatalogueConversionIsRefusedForTwoSeconds) {
  // Start-up converted the catalogue; HORIZON with the defaults asks to again.
  const auto r = RunScript(kFromStartUpToMainMenu +
                               "keys {F5}{ENTER}\nuntil ALREADY CONVERTED\nscreen\n"
                               "until K    O    R\nscreen\nquit\n",
                           {DataFile("shell_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(r.screen(1).Row(row), Padded(row == 12 ? std::string(31, ' ') + "ALREADY CONVERTED" : ""))
        << row << "\n" << r.screen(1).All();
  EXPECT_EQ(r.screen(2).Text(14, 32, 1), "\u2192") << r.screen(2).All();
}

}  // namespace
}  // namespace korvelin
