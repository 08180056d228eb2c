/*
 * Checks that catalogues survive the trip between program state and file text, and that loads keep
 * the state consistent when they merge, overflow or fail. Tests put text from CatalogueFixture or
 * FileOf into the rig's in-memory files, or fill the state directly, then read, write and compare.
 * Object slots count from 1, and a load starts at the slot it is given, which SetMergePoint
 * prepares for a merge. Errors are caught by CodeOf and compared as codes, with 0 for success.
 * Each test builds its own Rig, so nothing leaks from one to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "../support/CatalogueFixture.h"
#include "../support/InProcess.h"
#include "catalogue/CatalogueFile.h"
#include "text/Error.h"

namespace korvelin {
namespace {

using testing::Rig;

using testing::CatalogueFixture;

// The long decimals are the single-precision values written out: 5.5833333f is really
// 5.583333492279053. SetTwoObjects must stay in step with this text, field by field.
const std::string kTwoObjects =
    CatalogueFixture{.objects = {"5.583333492279053,-5.386666774749756,4,\"M42\"",
                                 "6.75,-16.70000076293945,-1.5,\"Sirius\""}}.Text();

// Fills the state that kTwoObjects describes.
void SetTwoObjects(ProgramState& s) {
  // Resetting to the defaults first gives every field not set below a known value, which a
  // comparison of the whole file depends on.
  s.observer = ObserverSettings{};
  ObserverSettings& o = s.observer;
  o.year = 2024, o.month = 3, o.day = 15, o.timeZone = -1, o.hour = 21, o.minute = 30;
  o.longitudeDeg = 10, o.longitudeMin = 45, o.longitudeSec = 0;
  o.latitudeDeg = 52, o.latitudeMin = 30, o.latitudeSec = 0;
  // A southern declination carries its minus sign on degrees, minutes and seconds alike.
  o.raHour = 5, o.raMin = 35, o.raSec = 0, o.decDeg = -5, o.decMin = -23, o.decSec = -12;
  s.plot = PlotSettings{};
  s.plot.xScale = 0.5f;
  s.plot.yScale = 0.25f;
  Catalogue& c = s.catalogue;
  c.count = 2;
  c.summaryLine = "TEST SKY";
  c.coordX[1] = 5.5833333f, c.coordY[1] = -5.3866667f, c.magnitude[1] = 4, c.name[1] = "M42";
  c.coordX[2] = 6.75f, c.coordY[2] = -16.7f, c.magnitude[2] = -1.5f, c.name[2] = "Sirius";
}

// `n` records named N1, N2, ... with distinct values.
std::string FileOf(int n, int declared = -1) {
  CatalogueFixture file;
  if (declared >= 0) file.count = std::to_string(declared);
  // The remainders keep the coordinates within hour and degree ranges: record 30 becomes
  // 6,30,3,"N30". The number in the name tells which record landed in which slot.
  for (int k = 1; k <= n; ++k)
    file.objects.push_back(std::to_string(k % 24) + "," + std::to_string(k % 90) + ",3,\"N" + std::to_string(k) + "\"");
  return file.Text();
}

// Comparing bit patterns is stricter than ==, since it also tells -0 from 0.
std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

using testing::CodeOf;

TEST(CatalogueFile, WritesTheExactBytes) {
  Rig rig;
  SetTwoObjects(rig.state);
  WriteCatalogueFile(rig.state, "SKY.DAT");
  EXPECT_EQ(rig.os.files.at("SKY.DAT"), kTwoObjects);
}

TEST(CatalogueFile, SaveRecallSaveIsByteIdenticalAndBitIdentical) {
  Rig rig;
  SetTwoObjects(rig.state);
  Catalogue& c = rig.state.catalogue;
  // Awkward values and names: tiny and huge numbers, a comma inside a name,
  // a name at the 255-character limit, an empty name.
  const std::array<float, 6> values = {1e-30f, 123456789.0f, -0.001f, 359.99997f, 0.01f, 3.4e38f};
  const std::array<std::string, 3> names = {"NGC 1, part A", std::string(255, 'x'), ""};
  c.count = 5;
  for (int k = 3; k <= 5; ++k) {
    // Slot 3 takes values[0] and values[3], slot 5 takes values[2] and values[5], so each of the
    // six values is used once as a coordinate.
    c.coordX[k] = values[k - 3];
    c.coordY[k] = values[k];
    c.magnitude[k] = -values[k - 3];
    c.name[k] = names[k - 3];
  }
  WriteCatalogueFile(rig.state, "A.DAT");

  // A second rig receives only the files, so whatever it holds after the load must have come
  // through the text.
  Rig back;
  back.os.files = rig.os.files;
  ReadCatalogueFile(back.state, "A.DAT", 1, true);
  WriteCatalogueFile(back.state, "B.DAT");
  EXPECT_EQ(back.os.files.at("B.DAT"), rig.os.files.at("A.DAT"));

  const Catalogue& r = back.state.catalogue;
  ASSERT_EQ(r.count, 5);
  EXPECT_EQ(r.baseCount, 5);
  EXPECT_EQ(r.holdsCelestial, 1);
  EXPECT_EQ(r.summaryLine, "TEST SKY");
  // Loading also copies the coordinates into the celestial arrays, which must match them to the
  // bit.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(Bits(r.coordX[k]), Bits(c.coordX[k])) << k;
    EXPECT_EQ(Bits(r.coordY[k]), Bits(c.coordY[k])) << k;
    EXPECT_EQ(Bits(r.magnitude[k]), Bits(c.magnitude[k])) << k;
    EXPECT_EQ(r.name[k], c.name[k]) << k;
    EXPECT_EQ(Bits(r.celestialRa[k]), Bits(c.coordX[k])) << k;
    EXPECT_EQ(Bits(r.celestialDec[k]), Bits(c.coordY[k])) << k;
  }
  EXPECT_EQ(Bits(back.state.observer.decSec), Bits(-12.0f));
  EXPECT_EQ(Bits(back.state.plot.heightFactor), Bits(5.9f));
}

// A double quote inside a quoted name would end the field early and shift everything after it.
// Checking the second object and the count shows that the reader stays aligned.
TEST(CatalogueFile, DoubleQuoteInANameIsStoredAsApostrophe) {
  Rig rig;
  SetTwoObjects(rig.state);
  rig.state.catalogue.name[1] = "Hind's \"Crimson\" Star";
  WriteCatalogueFile(rig.state, "Q.DAT");
  Rig back;
  back.os.files = rig.os.files;
  ReadCatalogueFile(back.state, "Q.DAT", 1, true);
  EXPECT_EQ(back.state.catalogue.name[1].str(), "Hind's 'Crimson' Star");
  EXPECT_EQ(back.state.catalogue.name[2].str(), "Sirius");
  EXPECT_EQ(back.state.catalogue.count, 2);
}

// Commas and line ends are interchangeable separators, so the same fields in
// another layout read to the same catalogue.
TEST(CatalogueFile, LayoutDoesNotMatter) {
  auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
    // Stepping over the inserted text is essential: " ,  " contains the comma being searched for,
    // so looking again from the same place would never finish.
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
      s.replace(at, from.size(), to);
    return s;
  };
  const std::array<std::pair<const char*, std::string>, 5> layouts = {{
      {"one field per line", replaceAll(kTwoObjects, ",", "\r\n")},
      {"all on one line", replaceAll(kTwoObjects, "\r\n", ",")},
      {"LF line ends", replaceAll(kTwoObjects, "\r\n", "\n")},
      {"blanks around fields and blank lines", replaceAll(replaceAll(kTwoObjects, ",", " ,  "), "\r\n", "\r\n\n\n")},
      {"end-of-file byte and junk after it", kTwoObjects + "\x1a" + "garbage"},
  }};
  // Writing the result back in the standard layout compares all saved fields at once.
  for (const auto& [label, bytes] : layouts) {
    Rig rig;
    rig.os.files["IN.DAT"] = bytes;
    ReadCatalogueFile(rig.state, "IN.DAT", 1, true);
    WriteCatalogueFile(rig.state, "OUT.DAT");
    EXPECT_EQ(rig.os.files.at("OUT.DAT"), kTwoObjects) << label;
  }
}

// The last argument decides whether the observer is taken from the file. Plot settings, summary
// line and the celestial flag are replaced either way.
TEST(CatalogueFile, RecallKeepsObserverButReplacesPlotSettingsAndSummary) {
  Rig rig;
  rig.state.observer.year = 1999;
  rig.state.observer.latitudeDeg = -33;
  rig.state.plot.xAxisName = "RA";
  rig.state.plot.xMax = 24;
  rig.state.catalogue.summaryLine = "OLD";
  rig.state.catalogue.holdsCelestial = 0;
  rig.os.files["IN.DAT"] = kTwoObjects;

  ReadCatalogueFile(rig.state, "IN.DAT", 1, false);
  EXPECT_EQ(rig.state.observer.year, 1999);
  EXPECT_EQ(rig.state.observer.latitudeDeg, -33);
  EXPECT_EQ(rig.state.plot.xAxisName, "AZIMUTH");
  EXPECT_EQ(rig.state.plot.xMax, 225);
  EXPECT_EQ(rig.state.plot.xScale, 0.5f);
  EXPECT_EQ(rig.state.catalogue.summaryLine, "TEST SKY");
  EXPECT_EQ(rig.state.catalogue.holdsCelestial, 1);

  ReadCatalogueFile(rig.state, "IN.DAT", 1, true);
  EXPECT_EQ(rig.state.observer.year, 2024);
  EXPECT_EQ(rig.state.observer.latitudeDeg, 52);
}

// A negative count acts like zero: the load succeeds and empties the catalogue instead of failing.
TEST(CatalogueFile, RecordCountZeroAndNegative) {
  for (const char* declared : {"0", "-3"}) {
    Rig rig;
    SetTwoObjects(rig.state);
    rig.state.catalogue.baseCount = 2;
    rig.os.files["EMPTY.DAT"] = CatalogueFixture{.count = declared}.Text();
    ReadCatalogueFile(rig.state, "EMPTY.DAT", 1, false);
    EXPECT_EQ(rig.state.catalogue.count, 0) << declared;
    EXPECT_EQ(rig.state.catalogue.baseCount, 0) << declared;
    EXPECT_EQ(rig.state.catalogue.summaryLine, "TEST SKY") << declared;
  }
}

TEST(CatalogueFile, MergeAppendsAfterTheCurrentObjectsEveryRecall) {
  Rig rig;
  rig.os.files["TEN.DAT"] = FileOf(10);
  rig.os.files["FIVE.DAT"] =
      CatalogueFixture{.objects = {"1,2,3,\"A\"", "4,5,6,\"B\"", "7,8,9,\"C\"", "10,11,12,\"D\"", "13,14,15,\"E\""}}.Text();
  ReadCatalogueFile(rig.state, "TEN.DAT", 1, true);
  // With ten objects held, the merge point is slot 11.
  SetMergePoint(rig.state.catalogue);
  EXPECT_EQ(rig.state.catalogue.loadPosition, 11);

  // The load position stays at 11 after a load, so the second pass writes slots 11 to 15 again and
  // the count remains 15 instead of growing to 20.
  for (int pass = 1; pass <= 2; ++pass) {
    // A block of computed bodies before the load is no longer one after it:
    // the real-time step must not rewrite the loaded objects.
    rig.state.solar.solarBlockStart = 6;
    ReadCatalogueFile(rig.state, "FIVE.DAT", rig.state.catalogue.loadPosition, false);
    EXPECT_EQ(rig.state.solar.solarBlockStart, 0) << pass;
    const Catalogue& c = rig.state.catalogue;
    EXPECT_EQ(c.count, 15) << pass;
    EXPECT_EQ(c.baseCount, 15) << pass;
    EXPECT_EQ(c.loadPosition, 11) << pass;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(c.name[k].str(), "N" + std::to_string(k)) << pass;
    EXPECT_EQ(c.name[11].str(), "A");
    EXPECT_EQ(c.name[15].str(), "E");
    EXPECT_EQ(c.coordX[15], 13);
    EXPECT_EQ(c.celestialDec[15], 14);
    EXPECT_EQ(c.magnitude[15], 15);
  }
}

// The block of ten computed bodies survives a load only when it lies wholly
// before the slots the load fills (a RECALL after MERGE).
TEST(CatalogueFile, ABlockOfComputedBodiesStaysOnlyWhenTheLoadLeavesItWhole) {
  struct Case {
    int blockStart;
    int firstSlot;
    int after;
  };
  // The block covers blockStart to blockStart + 9 and survives only if that last slot is below
  // firstSlot. From 1 it ends at 10 and is kept for a load from 11; from 2 it ends at 11 and is
  // forgotten, which a start of 0 records.
  static constexpr std::array<Case, 5> kCases{{
      {1, 11, 1},   // slots 1-10, load from 11
      {3, 14, 3},   // a gap between block and load changes nothing
      {2, 11, 0},   // the block's last slot is loaded over
      {1, 1, 0},    // a plain RECALL
      {12, 11, 0},  // the block lies in the loaded slots or beyond them
  }};
  for (const Case& c : kCases) {
    Rig rig;
    rig.os.files["FIVE.DAT"] = FileOf(5);
    rig.state.solar.solarBlockStart = c.blockStart;
    ReadCatalogueFile(rig.state, "FIVE.DAT", c.firstSlot, false);
    EXPECT_EQ(rig.state.solar.solarBlockStart, c.after) << c.blockStart << " / " << c.firstSlot;
  }
}

// A file too long to be a catalogue (a device that never ends, a huge file)
// is refused before anything is replaced.
TEST(CatalogueFile, AFileLongerThanAnyCatalogueIsTooManyPointsAndChangesNothing) {
  Rig rig;
  SetTwoObjects(rig.state);
  rig.state.catalogue.baseCount = 2;
  rig.state.observer.year = 1999;
  rig.state.plot.xAxisName = "RA";
  std::string endless = FileOf(3);
  // The text begins with a valid three-object catalogue and is padded with blanks to 17 MiB, so
  // its length alone must cause the refusal.
  endless.resize(std::size_t{17} << 20, ' ');
  rig.os.files["ENDLESS"] = std::move(endless);
  EXPECT_EQ(CodeOf([&] { ReadCatalogueFile(rig.state, "ENDLESS", 1, true); }), code::kSubscriptOutOfRange);
  // Unlike a file that ends early, this one is turned away before its observer or plot settings
  // reach the state.
  EXPECT_EQ(rig.state.observer.year, 1999);
  EXPECT_EQ(rig.state.plot.xAxisName, "RA");
  EXPECT_EQ(rig.state.catalogue.count, 2);
  EXPECT_EQ(rig.state.catalogue.name[1].str(), "M42");
}

TEST(CatalogueFile, LoadsAreLimitedByTheLastSlot) {
  struct Case {
    const char* label;
    int alreadyHeld;  // objects before a MERGE; 0 for a plain load
    int records;
    int expectedCode;
    int expectedCount;
  };
  // Slots run to 5001. With 4996 held the load starts at 4997 and five records just fit; with 4997
  // held only four do. On overflow the records that fitted stay and the count is 5001.
  const std::array<Case, 4> cases = {{
      {"5001 records fill every slot", 0, 5001, 0, 5001},
      {"5002 records", 0, 5002, code::kSubscriptOutOfRange, 5001},
      {"merge onto 4997 fits exactly", 4996, 5, 0, 5001},
      {"merge onto 4997 one too many", 4997, 5, code::kSubscriptOutOfRange, 5001},
  }};
  for (const Case& tc : cases) {
    Rig rig;
    rig.os.files["BIG.DAT"] = FileOf(tc.records);
    rig.state.catalogue.count = tc.alreadyHeld;
    // With nothing held the merge point is slot 1, so the same call also covers the plain load.
    SetMergePoint(rig.state.catalogue);
    const int got = CodeOf([&] {
      ReadCatalogueFile(rig.state, "BIG.DAT", rig.state.catalogue.loadPosition, false);
    });
    const Catalogue& c = rig.state.catalogue;
    EXPECT_EQ(got, tc.expectedCode) << tc.label;
    EXPECT_EQ(c.count, tc.expectedCount) << tc.label;
    // The base count must stay within the slots even when the load ends in an error.
    EXPECT_LE(c.baseCount, Catalogue::kLastSlot) << tc.label;
    // The last slot holds the record that belongs there.
    EXPECT_EQ(c.name[5001].str(), "N" + std::to_string(5001 - tc.alreadyHeld)) << tc.label;
  }
}

// A file that ends early is input past end; what was read stays, what was
// not reached keeps its old value.
TEST(CatalogueFile, TruncatedFileReportsInputPastEndAndKeepsWhatWasRead) {
  Rig rig;
  SetTwoObjects(rig.state);
  rig.state.catalogue.baseCount = 2;
  rig.state.catalogue.holdsCelestial = 0;
  rig.state.catalogue.celestialRa[2] = 77;
  rig.state.plot.xAxisName = "RA";
  const std::string full = FileOf(3);
  // The cut leaves record 2 with its coordinates and magnitude but no name, while the file still
  // promises three records.
  rig.os.files["CUT.DAT"] = full.substr(0, full.find("\"N2\""));  // record 2 lacks its name
  EXPECT_EQ(CodeOf([&] { ReadCatalogueFile(rig.state, "CUT.DAT", 1, false); }), code::kInputPastEnd);
  const Catalogue& c = rig.state.catalogue;
  EXPECT_EQ(rig.state.plot.xAxisName, "AZIMUTH");
  EXPECT_EQ(c.summaryLine, "TEST SKY");
  EXPECT_EQ(c.name[1].str(), "N1");
  // Fields go into the slot one by one, so a half-read record mixes the new coordinate with the
  // old name.
  EXPECT_EQ(c.coordX[2], 2);  // read before the end was hit
  EXPECT_EQ(c.name[2].str(), "Sirius");
  // The celestial copies, the base count and the celestial flag keep their old values, because a
  // load that breaks off does not get as far as updating them.
  EXPECT_EQ(c.celestialRa[2], 77);
  EXPECT_EQ(c.baseCount, 2);
  EXPECT_EQ(c.holdsCelestial, 0);
}

TEST(CatalogueFile, MissingFileIsFileNotFound) {
  Rig rig;
  EXPECT_EQ(CodeOf([&] { ReadCatalogueFile(rig.state, "NONE.DAT", 1, false); }), code::kFileNotFound);
}

TEST(CatalogueFile, ClearEmptiesEverythingAndSavesAnEmptyCatalogue) {
  Rig rig;
  rig.os.files["TEN.DAT"] = FileOf(10);
  ReadCatalogueFile(rig.state, "TEN.DAT", 1, true);
  SetMergePoint(rig.state.catalogue);
  // Everything that clearing must reset is first given a value other than its cleared one, so that
  // a forgotten field shows up.
  rig.state.catalogue.holdsCelestial = 0;
  rig.state.plotList.plotCount = 4;
  rig.state.plotList.cursor = 3;
  rig.state.plotList.name[2] = "N2";
  rig.state.plotList.pixelX[2] = 100;
  rig.state.solar.solarBlockStart = 7;

  ClearCatalogue(rig.state.catalogue, rig.state.plotList, rig.state.solar);
  const Catalogue& c = rig.state.catalogue;
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(c.baseCount, 0);
  EXPECT_EQ(c.loadPosition, 1);
  EXPECT_EQ(c.holdsCelestial, 1);
  // Slot 1 keeps a placeholder of 0.01, 0.01 and magnitude 8 although the count is 0; slot 2 is
  // plain zero.
  EXPECT_EQ(c.coordX[1], 0.01f);
  EXPECT_EQ(c.coordY[1], 0.01f);
  EXPECT_EQ(c.magnitude[1], 8);
  EXPECT_TRUE(c.name[1].empty());
  EXPECT_EQ(c.celestialRa[1], 0);
  EXPECT_EQ(c.coordX[2], 0);
  EXPECT_TRUE(c.name[10].empty());
  EXPECT_EQ(rig.state.plotList.plotCount, 0);
  // The cursor rests on 1 even though the list is empty.
  EXPECT_EQ(rig.state.plotList.cursor, 1);
  EXPECT_TRUE(rig.state.plotList.name[2].empty());
  EXPECT_EQ(rig.state.plotList.pixelX[2], 0);
  EXPECT_EQ(rig.state.solar.solarBlockStart, 0);

  WriteCatalogueFile(rig.state, "EMPTY.DAT");
  const std::string& bytes = rig.os.files.at("EMPTY.DAT");
  // The placeholder in slot 1 is not written, since the count is 0. The summary line from the
  // loaded file survives clearing and is saved again.
  EXPECT_EQ(bytes, CatalogueFixture{}.Text());
}

}  // namespace
}  // namespace korvelin
