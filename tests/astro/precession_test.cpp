// Precession: the annual-rate shift, and the PRECESS screen end to end.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/CatalogueFixture.h"
#include "../support/ScriptRun.h"
#include "astro/PrecessionScreen.h"
#include "text/Answers.h"
#include "text/NumberParsing.h"

namespace korvelin {
namespace {

// Expected values follow the usual yearly formula: right ascension moves by m + n sin(ra) tan(dec)
// and declination by n cos(ra), each times the years. For 2000 the figures imply m = 3.0742 s and
// n = 20.0383 arcsec, which is 1.33589 s of time.
TEST(PrecessionShift, AnnualRatesOverTheYears) {
  struct Case {
    const char* what;
    PrecessionRates rates;
    // Years carry a sign, negative for a target before the epoch; ra is in hours and dec in
    // degrees.
    float years, ra, dec;
    float raSeconds, decArcSeconds;
  };
  // At 6 h and +45 deg sine and tangent are both 1, so ten years give 10 * (3.0742 + 1.33589) =
  // 44.1009 s, and the zero cosine leaves declination alone. At 12 h the cosine is -1, so ten
  // years backwards still raise the declination.
  const std::array<Case, 5> cases = {{
      {"0 h, 0 deg, ten years after 2000", kEpoch2000, 10, 0, 0, 30.742f, 200.383f},
      {"6 h, +45 deg: the whole n term, no change in dec", kEpoch2000, 10, 6, 45, 44.1009f, 0},
      {"12 h, 0 deg, ten years before 2000", kEpoch2000, -10, 12, 0, -30.742f, 200.383f},
      {"1950 rates", kEpoch1950, 40, 0, 0, 122.9308f, 801.704f},
      {"target equal to the epoch", kEpoch1950, 0, 17.3f, -61, 0, 0},
  }};
  for (const Case& c : cases) {
    const PrecessionShift s = PrecessionShiftOf(c.rates, c.years, c.ra, c.dec);
    EXPECT_NEAR(s.raSeconds, c.raSeconds, 2e-3) << c.what;
    EXPECT_NEAR(s.decArcSeconds, c.decArcSeconds, 2e-3) << c.what;
  }
}

// --- End to end ---------------------------------------------------------

using testing::RunScript;
using testing::Screen;

// Three objects: 0 h 0 deg, 6 h +45 deg, 12 h -30 deg.
const std::string kCatalogue = testing::CatalogueFixture{.observer = "2024,6,21,-1,22,30,10,45,0,59,55,0,5,35,0,-5,23,0",
                                                          .scales = ".04,.07375",
                                                          .realtimeIncrement = "15",
                                                          .summary = "precess",
                                                          .objects = {"0,0,1,\"ZERO\"", "6,45,2,\"SIX\"",
                                                                      "12,-30,3,\"TWELVE\""}}
                                    .Text();

// From start-up into PRECESS on a recalled (celestial) catalogue.
const std::string kToPrecess =
    "clock 2026-03-14 21:07:30\nkeys {ESC}{ESC}{ESC}\nuntil K    O    R\n"
    "keys {F3}{F2}P.DAT{ENTER}{ESC}\nuntil K    O    R\nkeys {F4}{F6}\nuntil EPOCH 1950.0\n";
// Waiting for the menu text before quit lets the program return from the save, so OUT.DAT is there
// for Objects to read.
const std::string kSaveAndQuit = "keys {ESC}{F3}{F3}OUT.DAT{ENTER}{ESC}\nuntil K    O    R\nquit\n";

// The object lines of a saved catalogue as their numbers.
std::vector<std::vector<double>> Objects(const std::string& file) {
  std::vector<std::vector<double>> objects;
  std::size_t pos = 0;
  for (int line = 0; (pos = file.find("\r\n", pos)) != std::string::npos; ++line) {
    pos += 2;
    // Skipping ten turns besides the first line makes the twelfth line the first object record.
    // The size check drops the empty rest after the final line end.
    if (line < 10 || pos >= file.size()) continue;
    const auto fields = SplitInputFields(file.substr(pos, file.find("\r\n", pos) - pos));
    objects.push_back({ParseNumber(fields[0]), ParseNumber(fields[1])});
  }
  return objects;
}

// Screens are numbered from 1 in the order of the script's screen commands, so adding one shifts
// the indexes used below.
TEST(PrecessScript, From2000To2010MovesEveryObjectByItsAnnualRate) {
  const auto r = RunScript(kToPrecess + "screen\nkeys {ENTER}2010{ENTER}\nscreen\nkeys a\nscreen\n" +
                               "until P     L\nscreen\n" + kSaveAndQuit,
                           {testing::DataFile("shell_data", "ASTRO.DAT"), {"P.DAT", kCatalogue}});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const Screen& chooser = r.screen(1);
  EXPECT_EQ(chooser.Text(2, 31, 19), "P R E C E S S I O N");
  EXPECT_EQ(chooser.Text(6, 32, 14), "EPOCH 2000.0 \u2190");
  EXPECT_EQ(chooser.Text(8, 32, 14), "EPOCH 1950.0  ");
  // At the first object: the headings; at the second: the first one's line.
  const Screen& pass = r.screen(2);
  EXPECT_EQ(pass.Text(2, 18, 44), "EPOCH 2000 PRECESSION CONVERSION IN PROGRESS") << pass.All();
  EXPECT_EQ(pass.Row(10), std::string(14, ' ') + "OLD RA         NEW RA        OLD DEC        NEW DEC" +
                              std::string(15, ' '));
  const Screen& first = r.screen(3);
  // The table rounds to two decimals: 30.742 s / 3600 = 0.0085 h shows as +0.01, and 200.383
  // arcsec / 3600 = 0.0557 deg as +0.06. The saved file is needed to check the shift closely.
  EXPECT_EQ(first.Text(12, 14, 52), "  +0.00          +0.01          +0.00          +0.06")
      << first.All();
  EXPECT_EQ(first.Text(3, 39, 3), " 1 ");
  // Back on the PLOTTER menu with the arrow on PRECESS.
  EXPECT_EQ(r.screen(4).Text(17, 32, 1), "\u2192");

  const auto objects = Objects(r.File("OUT.DAT"));
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_NEAR(objects[0][0], 30.742 / 3600, 1e-6);  // 30.742 s of time
  EXPECT_NEAR(objects[0][1], 200.383 / 3600, 1e-6);  // 200.383 arcsec
  // The tolerance is wider here than near zero because single-precision values of this size are
  // spaced further apart.
  EXPECT_NEAR(objects[1][0], 6 + 44.1009 / 3600, 1e-5);
  EXPECT_NEAR(objects[1][1], 45, 1e-5);
  // At 12 h the sine is zero, so the declination of -30 deg adds nothing and only the m term
  // remains.
  EXPECT_NEAR(objects[2][0], 12 + 30.742 / 3600, 1e-5);
  // The cosine of -1 moves this object south, from -30 to about -30.0557 deg.
  EXPECT_NEAR(objects[2][1], -30 - 200.383 / 3600, 1e-5);
}

// Down, Esc, Up, Down must end on the 1950 line; the second Esc comes during the pass and stops
// it.
TEST(PrecessScript, EscStopsThePassKeepingTheObjectsAlreadyDone) {
  // Down and Up move the arrow; Esc does nothing in the chooser.
  const auto r = RunScript(kToPrecess + "keys {DOWN}{ESC}{UP}{DOWN}\nscreen\nkeys {ENTER}2010{ENTER}b\n" +
                               "keys {ESC}\nscreen\nuntil P     L\n" + kSaveAndQuit,
                           {testing::DataFile("shell_data", "ASTRO.DAT"), {"P.DAT", kCatalogue}});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Text(6, 32, 14), "EPOCH 2000.0  ") << r.screen(1).All();
  EXPECT_EQ(r.screen(1).Text(8, 32, 14), "EPOCH 1950.0 \u2190");
  const Screen& aborted = r.screen(2);
  // Checking all 25 rows proves that the table was wiped and only the abort message is left.
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(aborted.Row(row), row == 12 ? std::string(31, ' ') + "ABORT CONVERSION" + std::string(33, ' ')
                                          : std::string(80, ' '))
        << row << "\n" << aborted.All();
  // Epoch 1950 over 60 years for the first object only.
  const auto objects = Objects(r.File("OUT.DAT"));
  // An aborted pass still leaves the whole catalogue in memory, converted and unconverted objects
  // together.
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_NEAR(objects[0][0], 60 * 3.07327 / 3600, 1e-6);
  // Untouched coordinates are whole numbers that survive saving exactly, so these can be compared
  // without a tolerance.
  EXPECT_DOUBLE_EQ(objects[1][0], 6);
  EXPECT_DOUBLE_EQ(objects[1][1], 45);
  EXPECT_DOUBLE_EQ(objects[2][0], 12);
}

// No key is sent between the message and the menu, so the refusal has to give way to the PLOTTER
// menu by itself.
TEST(PrecessScript, HorizonCoordinatesAreRefused) {
  // Start-up leaves the catalogue in azimuth and altitude.
  const auto r = RunScript("clock 2026-03-14 21:07:30\nkeys {ESC}{F6}\nuntil PRECESS REQUIRES\nscreen\n"
                           "until P     L\nscreen\nquit\n",
                           {testing::DataFile("shell_data", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.screen(1).Row(4), "   PRECESS REQUIRES CELESTIAL COORDINATES. HORIZON COORDINATES ARE IN MEMORY.   ")
      << r.screen(1).All();
  EXPECT_EQ(r.screen(1).Text(2, 31, 19), "P R E C E S S I O N");
  EXPECT_EQ(r.screen(2).Text(17, 32, 1), "\u2192");
}

}  // namespace
}  // namespace korvelin
