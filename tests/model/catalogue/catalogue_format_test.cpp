// The catalogue file's fields on their own: the record count as a slot
// count, the header and records through a field stream and back, and the
// last slot on both ways.
#include "model/catalogue/CatalogueFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "text/Error.h"

namespace korvelin {
namespace {

template <typename F>
int CodeOf(F f) {
  try {
    f();
  } catch (const KorvelinError& e) {
    return e.code();
  }
  return 0;
}

TEST(RecordCount, RoundsToASlotCountBetweenNoneAndEverySlot) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::array<std::pair<float, int>, 11> cases{{
      {nan, 0}, {-inf, 0}, {-3, 0}, {0, 0}, {0.4f, 0},
      {0.5f, 0},  // halves to even, as the counts were always rounded
      {1.5f, 2}, {2.5f, 2}, {5001.4f, 5001}, {1e9f, Catalogue::kSlots}, {inf, Catalogue::kSlots},
  }};
  for (const auto& [declared, slots] : cases) EXPECT_EQ(RecordCount(declared), slots) << declared;
}

// Every field its own value, awkward in single precision, so a field
// written from one member and read into another shows.
void FillDistinct(ObserverSettings& o, PlotSettings& p, Catalogue& c) {
  float v = 1.0f / 3;
  for (float ObserverSettings::*field : kObserverFileFields) o.*field = (v += 1.1f);
  for (const PlotFileField& field : kPlotFileFields) {
    if (field.number != nullptr) {
      p.*field.number = (v -= 2.7f);
    } else {
      p.*field.text = "AXIS " + std::to_string(v);
    }
  }
  c.count = 3;
  c.summaryLine = "ROUND TRIP";
  for (std::size_t s = 1; s <= 3; ++s) {
    c.coordX[s] = (v *= -1.3f);
    c.coordY[s] = v / 7;
    c.magnitude[s] = v / 11;
    c.name[s] = "OBJECT " + std::to_string(s);
  }
  // A name too long to be held inline comes back whole too.
  c.name[2] = "OBJECT 2 " + std::string(200, 'L');
}

TEST(CatalogueFields, HeaderAndRecordsComeBackFromTheWrittenFields) {
  ObserverSettings observer;
  PlotSettings plot;
  Catalogue written;
  FillDistinct(observer, plot, written);
  FieldWriter out;
  WriteCatalogueFields(out, observer, plot, written);

  for (const bool keepObserver : {true, false}) {
    FieldReader in(out.bytes());
    ObserverSettings readObserver;
    PlotSettings readPlot;
    Catalogue read;
    const int n = ReadCatalogueHeader(in, keepObserver ? &readObserver : nullptr, readPlot, read);
    ReadCatalogueRecords(in, read, 1, n);
    EXPECT_TRUE(in.AtEnd());

    const ObserverSettings untouched;
    for (float ObserverSettings::*field : kObserverFileFields)
      EXPECT_EQ(readObserver.*field, (keepObserver ? observer : untouched).*field) << keepObserver;
    for (const PlotFileField& field : kPlotFileFields) {
      if (field.number != nullptr) {
        EXPECT_EQ(readPlot.*field.number, plot.*field.number);
      } else {
        EXPECT_EQ(readPlot.*field.text, plot.*field.text);
      }
    }
    EXPECT_EQ(read.summaryLine, "ROUND TRIP");
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.baseCount, 3);
    for (std::size_t s = 1; s <= 3; ++s) {
      EXPECT_EQ(read.name[s], written.name[s]);
      EXPECT_EQ(read.coordX[s], written.coordX[s]) << s;
      EXPECT_EQ(read.coordY[s], written.coordY[s]) << s;
      EXPECT_EQ(read.magnitude[s], written.magnitude[s]) << s;
      EXPECT_EQ(read.celestialRa[s], written.coordX[s]) << s;
      EXPECT_EQ(read.celestialDec[s], written.coordY[s]) << s;
    }
  }
}

TEST(CatalogueFields, NeitherWayGoesPastTheLastSlot) {
  // Three records from slot 5000: two fit, the third is code 9 with the
  // counts at the last slot.
  FieldReader in("1,2,3,\"A\"\r\n4,5,6,\"B\"\r\n7,8,9,\"C\"\r\n");
  Catalogue read;
  EXPECT_EQ(CodeOf([&] { ReadCatalogueRecords(in, read, 5000, 3); }), code::kSubscriptOutOfRange);
  EXPECT_EQ(read.count, Catalogue::kLastSlot);
  EXPECT_EQ(read.baseCount, Catalogue::kLastSlot);
  EXPECT_EQ(read.name[5000].str(), "A");
  EXPECT_EQ(read.name[5001].str(), "B");
  EXPECT_EQ(read.celestialDec[5001], 5);

  Catalogue beyond;
  beyond.count = Catalogue::kSlots;
  FieldWriter out;
  EXPECT_EQ(CodeOf([&] { WriteCatalogueFields(out, ObserverSettings{}, PlotSettings{}, beyond); }),
            code::kSubscriptOutOfRange);
}

}  // namespace
}  // namespace korvelin
