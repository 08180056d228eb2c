// The name index: the key a typed name is looked up by, and lookups in the
// bundled NAMES.DAT.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "model/catalogue/NameIndex.h"

namespace korvelin {
namespace {

// The key is what lets typed variants meet: letters go to upper case, blanks and punctuation drop
// out, and a number loses its leading zeros. "IC 80 NED01" becomes IC80NED1, while "NGC 000" must
// keep one zero and gives NGC0.
TEST(NameKey, TypedFormsOfOneNameGiveOneKey) {
  struct Case {
    const char* typed;
    const char* key;
  };
  const std::array<Case, 17> cases{{
      {"M31", "M31"},
      {"M 31", "M31"},
      {"m  31", "M31"},
      {"NGC 224", "NGC224"},
      {"NGC0224", "NGC224"},
      {"IC 434", "IC434"},
      {"HR 1713", "HR1713"},
      {"Alpha Ori", "ALFORI"},
      {"alf Ori", "ALFORI"},
      {"alp Ori", "ALFORI"},
      {"\xce\xb1 Ori", "ALFORI"},  // the Greek letter itself
      {"Alpha1 Cen", "ALF1CEN"},
      {"58 Ori", "58ORI"},
      {"Betelgeuse", "BETELGEUSE"},
      {"IC 80 NED01", "IC80NED1"},
      {"Ch\xc3\xa2teau d'Eau", "CHATEAUDEAU"},  // accents and punctuation dropped
      {"NGC 000", "NGC0"},
  }};
  for (const Case& c : cases) EXPECT_EQ(NameKey(c.typed), c.key) << c.typed;
  // Only a first word names a Greek letter: "Omega Centauri" is, "Nu" alone is itself.
  EXPECT_EQ(NameKey("Omega Centauri"), "OMECENTAURI");
  EXPECT_EQ(NameKey("Barnard's Star"), "BARNARDSSTAR");
}

TEST(NameIndex, FindsBySortedKeyAndSkipsBadLines) {
  // Tabs part the fields: key, right ascension in hours, declination in degrees, magnitude, name.
  // The keys of the four good lines stand in rising order, and M31 and NGC224 are two keys for one
  // object.
  const NameIndex index(
      "# comment\n"
      "ALFORI\t5.9195\t7.4069\t0.5\tBETELGEUSE\n"
      "M31\t0.71231943\t41.269054\t4.36\tM31 NGC 224 ANDROMEDA GALAXY\n"
      "NGC224\t0.71231943\t41.269054\t4.36\tM31 NGC 224 ANDROMEDA GALAXY\n"
      "NOMAG\t1\t2\t\tNO MAGNITUDE\n"
      "BROKEN\tx\t2\t3\tBAD\n");
  // Five lines hold data. The comment line counts as neither an entry nor a bad line, NOMAG is an
  // entry in spite of its empty magnitude, and BROKEN is the bad one because its x is no right
  // ascension.
  EXPECT_EQ(index.size(), 4u);
  EXPECT_EQ(index.badLines(), 1u);
  const auto m31 = index.Find("m 31");
  ASSERT_TRUE(m31.has_value());
  EXPECT_EQ(m31->name, "M31 NGC 224 ANDROMEDA GALAXY");
  // Compared exactly: the text must be parsed to the same float the compiler gives the literal.
  EXPECT_EQ(m31->raHours, 0.71231943f);
  EXPECT_EQ(m31->decDegrees, 41.269054f);
  EXPECT_TRUE(m31->hasMagnitude);
  EXPECT_EQ(m31->magnitude, 4.36f);
  EXPECT_FALSE(index.Find("NOMAG")->hasMagnitude);
  EXPECT_TRUE(index.Find("Alpha Ori").has_value());
  EXPECT_FALSE(index.Find("M 32").has_value());
  // An empty text has nothing to look up and must come back empty, not as the first entry.
  EXPECT_FALSE(index.Find("").has_value());
  EXPECT_FALSE(index.Find("BROKEN").has_value());
}

TEST(NameIndex, TheBundledIndexResolvesTheCommonForms) {
  std::ifstream in(std::string(KORVELIN_DATA_DIR) + "/NAMES.DAT", std::ios::binary);
  // Stops here with the file's name if it cannot be opened, before the lookups fail one by one.
  ASSERT_TRUE(in) << "data/NAMES.DAT";
  const NameIndex index(std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_EQ(index.badLines(), 0u);
  struct Case {
    const char* typed;
    const char* name;
  };
  const std::array<Case, 9> cases{{
      {"M31", "M31 NGC 224 ANDROMEDA GALAXY"},
      {"NGC 224", "M31 NGC 224 ANDROMEDA GALAXY"},
      {"NGC0224", "M31 NGC 224 ANDROMEDA GALAXY"},
      {"Alpha Ori", "BETELGEUSE"},
      {"alf Ori", "BETELGEUSE"},
      {"58 Ori", "BETELGEUSE"},
      {"Betelgeuse", "BETELGEUSE"},
      {"HR 1713", "RIGEL"},
      {"IC 434", "IC 434 FLAME NEBULA"},
  }};
  for (const Case& c : cases) {
    const auto found = index.Find(c.typed);
    ASSERT_TRUE(found.has_value()) << c.typed;
    EXPECT_EQ(found->name, c.name) << c.typed;
  }
  // Betelgeuse at its J2000 place, to the index's precision.
  EXPECT_NEAR(index.Find("Betelgeuse")->raHours, 5.9195, 1e-4);
  EXPECT_NEAR(index.Find("Betelgeuse")->decDegrees, 7.4069, 1e-4);
}

}  // namespace
}  // namespace korvelin
