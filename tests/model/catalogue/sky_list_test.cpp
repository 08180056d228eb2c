// Observing lists of the skylist form: what is read from them, what is
// refused, and a written list read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/catalogue/SkyList.h"

namespace korvelin {
namespace {

// Feeds small in-memory lists to the reader and checks either the objects that come back or the
// exact error text, which is empty on success. Where objects are indexed, the error and the count
// are asserted first, because a failed ASSERT ends the test before a missing element is touched.
// The last test runs the writer's output through the reader, so the two must agree on the format.
TEST(SkyList, ReadsEachObjectsNumbersAndCommonName) {
  // The byte order mark, CRLF ends and tabs on only the first object must all be tolerated. The S
  // may follow \xBF directly because it is no hex digit and so ends the escape.
  const std::string list =
      "\xEF\xBB\xBFSkySafariObservingListVersion=3.0\r\n"
      "SortedBy=Default Order\r\n"
      "SkyObject=BeginObject\r\n"
      "\tObjectID=4,0,224\r\n"
      "\tCommonName=Andromeda Galaxy\r\n"
      "\tCatalogNumber=M 31\r\n"
      "\tCatalogNumber=NGC 224\r\n"
      "\tDefaultIndex=1\r\n"
      "EndObject=SkyObject\r\n"
      "SkyObject=BeginObject\r\n"
      "CommonName=Betelgeuse\r\n"
      "CatalogNumber=\r\n"
      "EndObject=SkyObject\r\n";
  ASSERT_TRUE(LooksLikeSkyList(list));
  const SkyList read = ReadSkyList(list);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.objects.size(), 2u);
  // Lines count from 1 and include the header: version is 1, SortedBy 2, the first BeginObject 3.
  EXPECT_EQ(read.objects[0].line, 3);
  EXPECT_EQ(read.objects[0].commonName, "Andromeda Galaxy");
  EXPECT_EQ(read.objects[0].catalogNumbers, (std::vector<std::string>{"M 31", "NGC 224"}));
  EXPECT_EQ(read.objects[1].commonName, "Betelgeuse");
  EXPECT_TRUE(read.objects[1].catalogNumbers.empty());  // an empty value is no number
}

TEST(SkyList, RefusesWhatIsNoListOrIsCutShort) {
  struct Case {
    const char* bytes;
    const char* error;
  };
  const Case cases[] = {
      {"Name,RA,Dec\n", "line 1: not an observing list (it must begin with SkySafariObservingListVersion=...)"},
      {"SkySafariObservingListVersion=3.0\nSkyObject=BeginObject\nCommonName=X\n",
       "line 2: the object that begins here has no end"},
      {"SkySafariObservingListVersion=3.0\nSkyObject=BeginObject\nSkyObject=BeginObject\n",
       "line 3: an object begins inside the object of line 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadSkyList(c.bytes).error, c.error) << c.bytes;
  EXPECT_FALSE(LooksLikeSkyList("Name,RA,Dec\n"));
}

TEST(SkyList, AWrittenListReadsBackAsItsObjects) {
  // The leading 0 is the line field, left out of the comparison below because reading sets it from
  // the text.
  const std::vector<SkyListObject> objects = {{0, {"M 42", "NGC 1976"}, "Orion Nebula"}, {0, {}, "Sirius"}};
  const SkyList read = ReadSkyList(WriteSkyList(objects));
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.objects.size(), 2u);
  for (std::size_t k = 0; k < objects.size(); ++k) {
    EXPECT_EQ(read.objects[k].catalogNumbers, objects[k].catalogNumbers);
    EXPECT_EQ(read.objects[k].commonName, objects[k].commonName);
  }
}

}  // namespace
}  // namespace korvelin
