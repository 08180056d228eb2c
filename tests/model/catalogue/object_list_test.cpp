// Object lists from other programs on their own: which rows are taken and
// with what values, which are refused and on which line, how names fold into
// the code page, and that a list written from a catalogue reads back to the
// same columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/catalogue/Catalogue.h"
#include "model/catalogue/Csv.h"

namespace korvelin {
namespace {

struct Read {
  ListReport report;
  std::unique_ptr<Catalogue> catalogue = std::make_unique<Catalogue>();
};

Read ReadList(const std::string& text, int mostObjects = Catalogue::CatalogueCapacity) {
  Read r;
  r.report = ReadObjectList(text, mostObjects, *r.catalogue);
  return r;
}

std::string AllNotes(const ListReport& report) {
  std::string all = report.refused;
  for (const ListNote& n : report.bad) all += "\n" + std::to_string(n.line) + ": " + n.text;
  for (const ListNote& n : report.warnings) all += "\nwarning " + std::to_string(n.line) + ": " + n.text;
  return all;
}

// One object a case: the header and row as another program writes them, and
// the single-precision values the catalogue must hold.
struct GoodRow {
  const char* label;
  const char* list;
  float ra;   // decimal hours
  float dec;  // degrees
  float magnitude;
};

TEST(ObjectList, EveryFormOfRightAscensionAndDeclinationIsWhereTheListPutsIt) {
  const GoodRow kRows[] = {
      {"decimal hours and degrees, rounded once from the text", "name,ra,dec,mag\nM42,5.5833333,-5.3866667,4\n",
       5.5833333f, -5.3866667f, 4},
      {"h:m:s and d:m:s", "Name,RA,Dec,Mag\nM42,05:35:17.3,-05:23:28,4\n",
       static_cast<float>(5 + 35 / 60.0 + 17.3 / 3600), static_cast<float>(-(5 + 23 / 60.0 + 28 / 3600.0)), 4},
      {"parts separated by blanks", "object,RAJ2000,DEJ2000,Vmag\nM42,05 35 17.3,-05 23 28,4\n",
       static_cast<float>(5 + 35 / 60.0 + 17.3 / 3600), static_cast<float>(-(5 + 23 / 60.0 + 28 / 3600.0)), 4},
      {"unit letters and signs",
       "id,right ascension,declination,v\nM42,5h35m17.3s,\"-5\xC2\xB0"
       "23'28\"\"\",4\n",
       static_cast<float>(5 + 35 / 60.0 + 17.3 / 3600), static_cast<float>(-(5 + 23 / 60.0 + 28 / 3600.0)), 4},
      {"the sign of a declination below one degree", "name,ra,dec\nX,12:00:00,-00:30:00\n", 12, -0.5f, 99},
      {"hours and decimal minutes", "name,ra,dec\nX,05 35.3,+22 00\n", static_cast<float>(5 + 35.3 / 60), 22, 99},
      {"degrees of right ascension", "Name,RA (deg),Dec (deg)\nX,83.8220833,-5.3911111\n",
       static_cast<float>(83.8220833 / 15), -5.3911111f, 99},
      {"degrees named without blanks", "name,RAdeg,DEdeg,mag\nX,180,45,1.5\n", 12, 45, 1.5f},
      {"degrees with the degree sign", "name,RA [\xC2\xB0],Dec [\xC2\xB0]\nX,90,0\n", 6, 0, 99},
      {"semicolons and decimal commas", "Objekt;Rektaszension;Deklination;Helligkeit\nX;5,5;-12,25;3,5\n", 5.5f,
       -12.25f, 3.5f},
      {"tabs", "name\tra_hours\tdec_deg\tmagnitude\nX\t1.25\t-2.5\t\n", 1.25f, -2.5f, 99},
      {"an empty magnitude is 99", "name,ra,dec,mag\nX,1,2,\n", 1, 2, 99},
      {"a row without its last, optional field", "name,ra,dec,mag\nX,1,2\n", 1, 2, 99},
      {"24 hours is 0 hours", "name,ra,dec\nX,24:00:00,10\n", 0, 10, 99},
      {"the poles", "name,ra,dec\nX,0,-90\n", 0, -90, 99},
      {"blanks around fields and a trailing separator", "name , ra , dec ,\n  X , 3.5 , 4.5 ,\n", 3.5f, 4.5f, 99},
  };
  for (const GoodRow& row : kRows) {
    SCOPED_TRACE(row.label);
    const Read r = ReadList(row.list);
    ASSERT_EQ(r.report.stored, 1) << AllNotes(r.report);
    EXPECT_EQ(r.report.badRows, 0);
    const Catalogue& c = *r.catalogue;
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.baseCount, 1);
    EXPECT_EQ(c.coordX[1], row.ra);
    EXPECT_EQ(c.coordY[1], row.dec);
    EXPECT_EQ(c.celestialRa[1], row.ra);
    EXPECT_EQ(c.celestialDec[1], row.dec);
    EXPECT_EQ(c.magnitude[1], row.magnitude);
  }
}

struct BadRow {
  const char* row;  // under the header "name,ra,dec,mag"
  const char* why;  // what the report must say
};

TEST(ObjectList, EveryBadRowIsNamedByItsLineAndTheGoodOnesAreStillCounted) {
  const BadRow kRows[] = {
      {"X,24.5,0,1", "right ascension \"24.5\" is outside 0 to 24 hours"},
      {"X,83.8,0,1", "outside 0 to 24 hours (a column of degrees needs a header such as ra_deg)"},
      {"X,-0.5,0,1", "right ascension \"-0.5\" is outside 0 to 24 hours"},
      {"X,25:10:00,0,1", "right ascension \"25:10:00\" is outside 0 to 24 hours"},
      {"X,abc,0,1", "right ascension \"abc\" is neither a number nor h:m:s"},
      {"X,inf,0,1", "right ascension \"inf\" is neither a number nor h:m:s"},
      {"X,nan,0,1", "right ascension \"nan\" is neither a number nor h:m:s"},
      {"X,0x10,0,1", "right ascension \"0x10\" is neither a number nor h:m:s"},
      {"X,5:60:00,0,1", "minutes of right ascension \"5:60:00\" are 60 or more"},
      {"X,5:30:60,0,1", "seconds of right ascension \"5:30:60\" are 60 or more"},
      {"X,5.5:30,0,1", "right ascension \"5.5:30\" has a fraction before its last part"},
      {"X,1:2:3:4,0,1", "right ascension \"1:2:3:4\" has more than three parts"},
      {"X,1,90.5,1", "declination \"90.5\" is outside -90 to 90 degrees"},
      {"X,1,-90:00:01,1", "declination \"-90:00:01\" is outside -90 to 90 degrees"},
      {"X,1,1..2,1", "declination \"1..2\" is neither a number nor d:m:s"},
      {"X,,0,1", "no right ascension"},
      {"X,1,,1", "no declination"},
      {",1,0,1", "no name"},
      {"X,1,0,bright", "magnitude \"bright\" is not a number"},
      {"M 42, Orion,1,0,1", "5 fields where the header has 4 (a name with a separator in it needs double quotes)"},
  };
  for (const BadRow& bad : kRows) {
    SCOPED_TRACE(bad.row);
    // The bad row on line 3, between two good ones.
    const Read r = ReadList(std::string("name,ra,dec,mag\nGOOD,1,2,3\n") + bad.row + "\nGOOD,1,2,3\n");
    ASSERT_TRUE(r.report.refused.empty()) << r.report.refused;
    EXPECT_EQ(r.report.rows, 3);
    EXPECT_EQ(r.report.goodRows, 2);
    ASSERT_EQ(r.report.badRows, 1);
    ASSERT_EQ(r.report.bad.size(), 1u);
    EXPECT_EQ(r.report.bad[0].line, 3);
    EXPECT_NE(r.report.bad[0].text.find(bad.why), std::string::npos) << r.report.bad[0].text;
    EXPECT_EQ(r.catalogue->count, 2);
  }
}

TEST(ObjectList, ALineOfThousandsOfFieldsIsOneBadRowAndALineOfSeparatorsNone) {
  const std::string many(3000, ',');
  const Read r = ReadList("name,ra,dec\nX,1,2" + many + "text\n" + many + "\nY,1,2\n");
  ASSERT_EQ(r.report.bad.size(), 1u) << AllNotes(r.report);
  EXPECT_EQ(r.report.bad[0].line, 2);
  EXPECT_EQ(r.report.bad[0].text.substr(0, 36), "3003 fields where the header has 3 (");
  EXPECT_EQ(r.report.rows, 2);
  EXPECT_EQ(r.catalogue->name[1].str(), "Y");
}

TEST(ObjectList, LinesAreCountedAsTheFileHasThemAndQuotesHoldSeparatorsAndLineEnds) {
  // A byte order mark, CR LF line ends, a comment and a blank line before the
  // header, a name quoted over two lines, a line of separators only.
  const std::string list =
      "\xEF\xBB\xBF# exported by a planetarium program\r\n"
      "\r\n"
      "\"Name\";\"RA\";\"Dec\"\r\n"
      "\"M 42; \"\"Orion\"\",\r\nNebula\";5;-5\r\n"
      ";;\r\n"
      "\r\n"
      "BAD;25;0\r\n"
      "\"open;1;2\r\nrest;1;2\r\n";
  const Read r = ReadList(list);
  ASSERT_TRUE(r.report.refused.empty()) << r.report.refused;
  EXPECT_EQ(r.report.separator, ';');
  EXPECT_EQ(r.catalogue->name[1].str(), "M 42; 'ORION', NEBULA");
  ASSERT_EQ(r.report.bad.size(), 2u) << AllNotes(r.report);
  EXPECT_EQ(r.report.bad[0].line, 8);
  EXPECT_EQ(r.report.bad[1].line, 9);
  EXPECT_EQ(r.report.bad[1].text, "a quoted field is not closed before the end of the list");
  EXPECT_EQ(r.report.rows, 3);
}

TEST(ObjectList, AListThatCannotBeReadIsRefusedAsAWhole) {
  const struct {
    const char* list;
    int line;
    const char* why;
  } kLists[] = {
      {"", 1, "the list has no header row"},
      {"\n\n# only a comment\n", 4, "the list has no header row"},
      {"\xFF\xFEn\0a\0", 1, "the list is UTF-16 text"},
      {"\nra,dec,mag\n1,2,3\n", 2, "no name column"},
      {"name,dec\nX,1\n", 1, "no right ascension column"},
      {"name,ra\nX,1\n", 1, "no declination column"},
      {"name,azimuth_deg,altitude_deg\nX,1,2\n", 1, "azimuth and altitude are not taken"},
  };
  for (const auto& l : kLists) {
    SCOPED_TRACE(l.list);
    const Read r = ReadList(l.list);
    EXPECT_EQ(r.report.refusedLine, l.line);
    EXPECT_NE(r.report.refused.find(l.why), std::string::npos) << r.report.refused;
    EXPECT_EQ(r.catalogue->count, 0);
  }
}

TEST(ObjectList, TheColumnsTakenAreNamedAndABetterNameColumnWins) {
  const Read r =
      ReadList("Catalogue no,ID,Type,Name,RA_hms,Dec_dms,Vmag,Notes\n1,M42,Neb,Orion Nebula,5:35,-5:23,4,x\n");
  ASSERT_TRUE(r.report.refused.empty()) << r.report.refused;
  EXPECT_EQ(r.report.columns,
            "name \"Name\", right ascension in hours \"RA_hms\", declination \"Dec_dms\", magnitude \"Vmag\"");
  EXPECT_EQ(r.report.ignored, (std::vector<std::string>{"Catalogue no", "ID", "Type", "Notes"}));
  EXPECT_EQ(r.catalogue->name[1].str(), "ORION NEBULA");
  EXPECT_EQ(ReadList("name,ra,dec\nX,1,2\n").report.columns,
            "name \"name\", right ascension in hours \"ra\", declination \"dec\", no magnitude column (every "
            "magnitude 99)");
}

TEST(ObjectList, NamesAreCutToTheListingsRoomWithAWarningAndOnlyTheFirstObjectsAreStored) {
  std::string list = "name,ra,dec\nNGC 2237 Rosette Nebula and its cluster,6.5,5\n";
  for (int k = 0; k < 6; ++k) list += "X" + std::to_string(k) + ",1,2\n";
  const Read r = ReadList(list, 4);
  EXPECT_EQ(r.report.goodRows, 7);
  EXPECT_EQ(r.report.stored, 4);
  EXPECT_EQ(r.catalogue->count, 4);
  EXPECT_EQ(r.catalogue->name[1].str(), "NGC 2237 ROSETTE NEBULA AND IT");
  EXPECT_EQ(r.catalogue->name[1].size(), kListNameLength);
  ASSERT_EQ(r.report.warnings.size(), 1u);
  EXPECT_EQ(r.report.warnings[0].line, 2);
  EXPECT_EQ(r.report.warnings[0].text,
            "name \"NGC 2237 ROSETTE NEBULA AND ITS CLUSTER\" cut to 30 characters: \"NGC 2237 ROSETTE NEBULA AND "
            "IT\"");
  EXPECT_EQ(r.catalogue->name[4].str(), "X2");
}

TEST(ObjectList, NamesFoldIntoTheCodePageAndUpperCase) {
  const struct {
    const char* utf8;
    const char* name;  // code page 437 bytes
  } kNames[] = {
      {"Sirius", "SIRIUS"},
      {"\xC3\xA9t\xC3\xA9", "\x90T\x90"},  // été: É is in the code page
      {"Ch\xC3\xA2teau", "CH\x83TEAU"},    // â kept: the page has no Â
      {"\xC3\xB1"
       "and\xC3\xBA",
       "\xA5"
       "AND\xA3"},                                   // ñ to Ñ, ú kept
      {"\xC3\x85ngstr\xC3\xB6m", "\x8FNGSTR\x99M"},  // å to Å, ö to Ö
      {"\xC3\xA6r\xC3\xB8", "\x92RO"},               // æ to Æ; ø not in the page: O
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "L\xA2"
       "DZ"},                             // Łódź
      {"S\xC3\xA3o Paulo", "SAO PAULO"},  // ã: neither it nor Ã in the page
      {"\xC5\x93uf", "OEUF"},             // œ
      {"\xC4\xB3ssel", "IJSSEL"},         // ĳ
      {"Stra\xC3\x9F"
       "e",
       "STRA\xE1"
       "E"},                         // ß
      {"\xC3\xBF", "\x98"},          // ÿ kept
      {"\xCE\xB3 Cas", "\xE2 CAS"},  // γ to Γ
      {"\xCE\xB2 Ori", "\xE1 ORI"},  // β as the page's ß
      {"\xCF\x89 Cen", "\xEA CEN"},  // ω to Ω
      {"\xC2\xB5 Cep", "\xE6 CEP"},  // µ kept
      {"e\xCC\x81toile", "ETOILE"},  // a combining accent is dropped
      {"say \"hi\"", "SAY 'HI'"},    // a double quote cannot be stored
      {"\xE2\x80\x9CQ\xE2\x80\x9D \xE2\x80\x98x\xE2\x80\x99", "'Q' 'X'"},
      {"a\xE2\x80\x93"
       "b\xE2\x80\xA6",
       "A-B..."},
      {"  padded\t", "PADDED"},
      {"tab\there\xC2\xA0nbsp", "TAB HERE NBSP"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},  // no form in the page
      {"Latin-1 \xE9", "LATIN-1 ?"},       // bytes that are no UTF-8
      {"\xF0\x9F\x94\xAD x", "? X"},
  };
  for (const auto& n : kNames) {
    SCOPED_TRACE(n.utf8);
    EXPECT_EQ(FoldedName(n.utf8), n.name);
  }
  // Without upper-casing (the summary line), plain letters keep their case.
  EXPECT_EQ(CodePageText("S\xC3\xA3o \xC5\x93uf \xC3\xA9t\xC3\xA9 \"q\""), "Sao oeuf \x82t\x82 \"q\"");
}

TEST(ObjectList, AListWrittenFromACatalogueReadsBackToTheSameColumns) {
  Catalogue c;
  const struct {
    const char* name;
    float x, y, magnitude;
  } kObjects[] = {
      {"M 42, ORION NEBULA", 5.5833335f, -5.3866668f, 4},
      {"\x90TOILE \x83 \xE2", 23.999998f, 89.99999f, -1.46f},
      {"#7", 1e-7f, -0.1f, 99},
      {"; SEMICOLON", 0.1f, 0, 2.2f},
      {"12", 12, -90, 30.25f},
  };
  int k = 0;
  for (const auto& o : kObjects) {
    ++k;
    c.name[static_cast<std::size_t>(k)] = o.name;
    c.coordX[static_cast<std::size_t>(k)] = o.x;
    c.coordY[static_cast<std::size_t>(k)] = o.y;
    c.magnitude[static_cast<std::size_t>(k)] = o.magnitude;
  }
  c.count = k;
  ASSERT_EQ(CoordinateKindOf(c), CoordinateKind::kSky);
  const std::string text = ObjectListText(c, CoordinateKind::kSky);
  EXPECT_EQ(text.substr(0, text.find('\n')), "name,ra_hours,dec_deg,magnitude");
  const Read r = ReadList(text);
  ASSERT_EQ(r.report.stored, k) << AllNotes(r.report) << "\n" << text;
  EXPECT_TRUE(r.report.warnings.empty()) << AllNotes(r.report);
  for (int i = 1; i <= k; ++i) {
    const auto s = static_cast<std::size_t>(i);
    EXPECT_EQ(r.catalogue->name[s], c.name[s]) << i;
    EXPECT_EQ(r.catalogue->coordX[s], c.coordX[s]) << i;
    EXPECT_EQ(r.catalogue->coordY[s], c.coordY[s]) << i;
    EXPECT_EQ(r.catalogue->magnitude[s], c.magnitude[s]) << i;
  }

  // An X beyond 24 is no right ascension: the catalogue was saved after a
  // horizon conversion, and its list says so.
  c.coordX[3] = 180.5f;
  EXPECT_EQ(CoordinateKindOf(c), CoordinateKind::kHorizon);
  const std::string horizon = ObjectListText(c, CoordinateKind::kHorizon);
  EXPECT_EQ(horizon.substr(0, horizon.find('\n')), "name,azimuth_deg,altitude_deg,magnitude");
}

}  // namespace
}  // namespace korvelin
