// Lists that name their objects without their places: lists of names, CSV
// with a name column alone, observing lists; each object placed by the name
// index. And catalogues written as observing lists through the index.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/catalogue/Catalogue.h"
#include "model/catalogue/Csv.h"
#include "model/catalogue/NameIndex.h"
#include "model/catalogue/SkyList.h"

namespace korvelin {
namespace {

// The index is read from the data directory on the first call and shared by the tests after that,
// so the reference stays valid for the whole run. If the file could not be opened, the text would
// be empty and so would the index; the tests would then fail at their lookups.
const NameIndex& Bundled() {
  static const NameIndex index = [] {
    std::ifstream in(std::string(KORVELIN_DATA_DIR) + "/NAMES.DAT", std::ios::binary);
    return NameIndex(std::string(std::istreambuf_iterator<char>(in), {}));
  }();
  return index;
}

// What one reading gives: the report and the catalogue it filled. The catalogue lives on the heap
// and belongs to this value, so a Read can be moved out of a helper but not copied.
struct Read {
  ListReport report;
  std::unique_ptr<Catalogue> catalogue = std::make_unique<Catalogue>();
};

// The bundled index is used unless the caller passes another; a null pointer reads the list with
// no index at all.
Read ReadNames(const std::string& list, const NameIndex* index = &Bundled()) {
  Read r;
  ListOptions options;
  options.index = index;
  r.report = ReadObjectList(list, options, *r.catalogue);
  return r;
}

// The same eight names come as three kinds of list. The place and magnitude must be the index's,
// but the stored name is the typed one in upper case: "ngc0224" stays NGC0224 and does not become
// the index's long name.
TEST(NameList, EveryTypedFormTakesTheIndexPlaceAndKeepsItsOwnName) {
  const struct {
    const char* label;
    const char* list;
    int firstLine;
  } kLists[] = {
      {"names alone", "M31\nm 31\nNGC 224\nngc0224\nAlpha Ori\nalf Ori\n58 Ori\nBetelgeuse\n", 1},
      {"a header naming the column", "Name\nM31\nm 31\nNGC 224\nngc0224\nAlpha Ori\nalf Ori\n58 Ori\nBetelgeuse\n", 2},
      {"a name column among others, no coordinates",
       "Object;Notes\nM31;big\nm 31;\nNGC 224;x\nngc0224;\nAlpha Ori;red\nalf Ori;\n58 Ori;\nBetelgeuse;\n", 2},
  };
  const char* kKept[] = {"M31", "M 31", "NGC 224", "NGC0224", "ALPHA ORI", "ALF ORI", "58 ORI", "BETELGEUSE"};
  const auto m31 = Bundled().Find("M31");
  const auto betelgeuse = Bundled().Find("Betelgeuse");
  ASSERT_TRUE(m31 && betelgeuse);
  for (const auto& l : kLists) {
    SCOPED_TRACE(l.label);
    const Read r = ReadNames(l.list);
    ASSERT_EQ(r.report.refused, "");
    EXPECT_TRUE(r.report.byName);
    EXPECT_EQ(r.report.resolved, 8);
    ASSERT_EQ(r.catalogue->count, 8);
    for (int slot = 1; slot <= 8; ++slot) {
      const auto k = static_cast<std::size_t>(slot);
      // The first four names are forms of M31, the last four forms of Betelgeuse.
      const IndexedObject& want = slot <= 4 ? *m31 : *betelgeuse;
      EXPECT_EQ(r.catalogue->name[k].view(), kKept[k - 1]);
      EXPECT_EQ(r.catalogue->coordX[k], want.raHours);
      EXPECT_EQ(r.catalogue->coordY[k], want.decDegrees);
      EXPECT_EQ(r.catalogue->celestialRa[k], want.raHours);
      EXPECT_EQ(r.catalogue->magnitude[k], want.magnitude);
    }
  }
}

TEST(NameList, AnUnresolvedNameIsARefusedRowOfItsLine) {
  const Read r = ReadNames("name,mag\nM42,\nC 14,4.3\nNo Such Thing,\nVega,\n");
  ASSERT_EQ(r.report.refused, "");
  EXPECT_EQ(r.report.goodRows, 2);
  EXPECT_EQ(r.report.resolved, 2);
  ASSERT_EQ(r.report.bad.size(), 2u);
  EXPECT_EQ(r.report.bad[0].line, 3);
  EXPECT_NE(r.report.bad[0].text.find("\"C 14\""), std::string::npos);
  // A C number gets a hint of its own in the note, beyond the quoted name.
  EXPECT_NE(r.report.bad[0].text.find("Caldwell"), std::string::npos);
  EXPECT_EQ(r.report.bad[0].object, "C 14");
  // The magnitude 4.3 stood in the refused row and is kept with the note, although the object has
  // no place.
  ASSERT_TRUE(r.report.bad[0].magnitude.has_value());
  EXPECT_EQ(r.report.bad[1].line, 4);
  EXPECT_NE(r.report.bad[1].text.find("\"No Such Thing\""), std::string::npos);
  EXPECT_EQ(r.catalogue->name[2].view(), "VEGA");
}

TEST(NameList, WithoutAnIndexANameListIsRefusedAndSaysSo) {
  // Both the bare list and the one with a header need the index, and needsIndex lets a caller tell
  // this refusal from the others.
  for (const char* list : {"M31\nM42\n", "name\nM31\n"}) {
    const Read r = ReadNames(list, nullptr);
    EXPECT_NE(r.report.refused, "") << list;
    EXPECT_TRUE(r.report.needsIndex) << list;
  }
  // A list with coordinates is read as ever, index or not.
  const Read r = ReadNames("name,ra,dec\nX,1,2\n");
  EXPECT_FALSE(r.report.byName);
  EXPECT_EQ(r.catalogue->coordX[1], 1.0f);
}

// For each object the catalogue numbers are tried in their order, then the common name. "Nowhere
// 1" fails and HR 1713 places the second object; the third has a common name alone. The fourth
// fails on both its number and its common name, so three objects are stored.
TEST(NameList, AnObservingListTriesItsNumbersInOrderThenItsCommonName) {
  const std::string list =
      "SkySafariObservingListVersion=3.0\n"
      "SkyObject=BeginObject\n\tCommonName=Andromeda Galaxy\n\tCatalogNumber=M 31\n\tCatalogNumber=NGC 224\n"
      "EndObject=SkyObject\n"
      "SkyObject=BeginObject\n\tCatalogNumber=Nowhere 1\n\tCatalogNumber=HR 1713\nEndObject=SkyObject\n"
      "SkyObject=BeginObject\n\tCommonName=Betelgeuse\nEndObject=SkyObject\n"
      "SkyObject=BeginObject\n\tCatalogNumber=C 14\n\tCommonName=Double Cluster\nEndObject=SkyObject\n";
  const SkyList read = ReadSkyList(list);
  ASSERT_EQ(read.error, "");
  ListOptions options;
  options.index = &Bundled();
  auto catalogue = std::make_unique<Catalogue>();
  const ListReport report = ReadNamedObjects(NamedObjectsOf(read), options, *catalogue);
  ASSERT_EQ(catalogue->count, 3);
  EXPECT_EQ(catalogue->name[1].view(), "ANDROMEDA GALAXY");
  EXPECT_EQ(catalogue->coordX[1], Bundled().Find("M31")->raHours);
  EXPECT_EQ(catalogue->name[2].view(), "HR 1713");  // no common name: the number that resolved
  EXPECT_EQ(catalogue->coordY[2], Bundled().Find("Rigel")->decDegrees);
  EXPECT_EQ(catalogue->name[3].view(), "BETELGEUSE");
  ASSERT_EQ(report.bad.size(), 1u);
  // A refused object is reported at the line where it begins: its SkyObject=BeginObject is the
  // fourteenth line of the list.
  EXPECT_EQ(report.bad[0].line, 14);
  EXPECT_NE(report.bad[0].text.find("\"C 14\", \"Double Cluster\""), std::string::npos) << report.bad[0].text;
}

// Going the other way, an object is found by its leading designation, then by its whole name, then
// by its place, and the index supplies the numbers to write.
TEST(NameList, ACatalogueWrittenAsAnObservingListCarriesTheDesignationsOfEachObject) {
  auto catalogue = std::make_unique<Catalogue>();
  const struct {
    const char* name;
    const char* lookedUp;  // where the object is, by the index
    std::vector<std::string> numbers;
  } kObjects[] = {
      {"M31 NGC 224 ANDROMEDA GALAXY", "M31", {"M 31", "NGC 224"}},  // by its leading designation
      {"BETELGEUSE", "Betelgeuse", {"HR 2061"}},                     // by its whole name
      {"MY MARK", "HR 1713", {"HR 1713"}},                           // by its place
      {"NOWHERE", nullptr, {}},
  };
  int slot = 0;
  for (const auto& o : kObjects) {
    const auto k = static_cast<std::size_t>(++slot);
    catalogue->name[k] = o.name;
    // NOWHERE is put at 1 hour and -89 degrees, where the expected result has no indexed object,
    // so neither its name nor its place may resolve.
    const auto at = o.lookedUp ? Bundled().Find(o.lookedUp) : std::optional<IndexedObject>(IndexedObject{1, -89, 0, false, {}});
    ASSERT_TRUE(at.has_value());
    catalogue->coordX[k] = at->raHours;
    catalogue->coordY[k] = at->decDegrees;
  }
  // The columns were filled directly, without Append, so the count has to be set by hand before
  // the export.
  catalogue->count = slot;
  const SkyListExport list = SkyListOf(*catalogue, Bundled());
  EXPECT_EQ(list.resolved, 3);
  // An object that does not resolve is still exported, with its name and an empty list of numbers.
  ASSERT_EQ(list.objects.size(), std::size(kObjects));
  for (std::size_t k = 0; k < std::size(kObjects); ++k) {
    EXPECT_EQ(list.objects[k].commonName, kObjects[k].name);
    EXPECT_EQ(list.objects[k].catalogNumbers, kObjects[k].numbers) << kObjects[k].name;
  }
}

}  // namespace
}  // namespace korvelin
