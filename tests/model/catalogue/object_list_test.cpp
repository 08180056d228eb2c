// Object lists from other programs on their own: which rows are taken and
// with what values, which are refused and on which line, how names fold into
// the code page, and that a list written from a catalogue reads back to the
// same columns.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/catalogue/Catalogue.h"
#include "model/catalogue/Csv.h"

namespace korvelin {
namespace {

// The report of one reading together with the catalogue it filled. The catalogue is owned through
// a pointer, so returning a Read from a helper moves it and keeps the large columns off the stack.
struct Read {
  ListReport report;
  std::unique_ptr<Catalogue> catalogue = std::make_unique<Catalogue>();
};

// Reads with default options apart from the cap on stored objects. The tests that need a unit,
// given columns or a choice by magnitude go through ReadWith.
Read ReadList(const std::string& text, int mostObjects = Catalogue::CatalogueCapacity) {
  Read r;
  r.report = ReadObjectList(text, mostObjects, *r.catalogue);
  return r;
}

// Joins the refusal, the refused rows and the warnings into one text, for the failure messages:
// when a count is wrong, the output then shows which line was turned down and why.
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

// Each list holds one object, and its values are compared exactly. The expected numbers are worked
// out in double and rounded to float once, so a parser that rounded the hours, minutes and seconds
// separately could miss them in the last bit.
TEST(ObjectList, EveryFormOfRightAscensionAndDeclinationIsWhereTheListPutsIt) {
  // 05:35:17.3 is 5 + 35/60 + 17.3/3600 = 5.58814 hours, the same place as 83.8220833 degrees
  // divided by 15. The minus of -00:30:00 must be taken from the text, since a whole part of zero
  // cannot carry it; the result is -0.5. A mark on the value outranks the header's unit: 5h30m in
  // a column of degrees is 5.5 hours, and 90 with a degree sign in a column of hours is 6. A
  // missing magnitude is stored as 99.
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
      {"hours and decimal minutes with their letters, degrees and minutes with their signs",
       "name,ra,dec\nX,5h 34.5m,+22\xC2\xB0 01\xE2\x80\xB2\n", static_cast<float>(5 + 34.5 / 60),
       static_cast<float>(22 + 1 / 60.0), 99},
      {"colons with decimal seconds, blanks with a plus sign", "name,ra,dec\nX,05:34:31.9,+22 01 12\n",
       static_cast<float>(5 + 34 / 60.0 + 31.9 / 3600), static_cast<float>(22 + 1 / 60.0 + 12 / 3600.0), 99},
      {"prime and double prime, the ordinal sign for degrees",
       "name,ra,dec\nX,5 34 31.9,+22\xC2\xBA"
       "01\xE2\x80\xB2"
       "12\xE2\x80\xB3\n",
       static_cast<float>(5 + 34 / 60.0 + 31.9 / 3600), static_cast<float>(22 + 1 / 60.0 + 12 / 3600.0), 99},
      // A 60 is what it stands for: 05:16:60 is 05:17:00, and 60.0 is what a
      // program writes for 59.99 rounded to one decimal.
      {"60 seconds carried into the minutes", "name,ra,dec\nX,05:16:60,+45:59:60.0\n",
       static_cast<float>(5 + 17 / 60.0), 46, 99},
      {"60 minutes carried into the hours", "name,ra,dec\nX,05:60:30,-00:60:00\n",
       static_cast<float>(6 + 0.5 / 60), -1, 99},
      {"a value with an hours mark in a column of degrees",
       "name,ra_deg,dec\nX,5h30m,0\n", 5.5f, 0, 99},
      {"a value with a degree sign in a column of hours", "name,ra_h,dec\nX,90\xC2\xB0,0\n", 6, 0, 99},
  };
  for (const GoodRow& row : kRows) {
    SCOPED_TRACE(row.label);
    const Read r = ReadList(row.list);
    // Slot 1 is looked at below, so the test stops here, with the notes, when the row was not
    // taken.
    ASSERT_EQ(r.report.stored, 1) << AllNotes(r.report);
    EXPECT_EQ(r.report.badRows, 0);
    const Catalogue& c = *r.catalogue;
    EXPECT_EQ(c.count, 1);
    // An object read from a list counts as an own object, not as a computed body, so both counts
    // rise together.
    EXPECT_EQ(c.baseCount, 1);
    EXPECT_EQ(c.coordX[1], row.ra);
    EXPECT_EQ(c.coordY[1], row.dec);
    // The celestial columns get the same values as the coordinate columns; a reader that filled
    // one pair alone would fail here.
    EXPECT_EQ(c.celestialRa[1], row.ra);
    EXPECT_EQ(c.celestialDec[1], row.dec);
    EXPECT_EQ(c.magnitude[1], row.magnitude);
  }
}

// The reason need not be the whole note, as it is looked for inside the text; a note may therefore
// say more than the case spells out.
struct BadRow {
  const char* row;  // under the header "name,ra_h,dec,mag"
  const char* why;  // what the report must say
};

TEST(ObjectList, EveryBadRowIsNamedByItsLineAndTheGoodOnesAreStillCounted) {
  // The limits themselves are allowed, as is a 60 in the minutes or seconds, so these rows lie
  // just past them: 60.5 seconds, or -90:00:01, which is 1/3600 of a degree too far. The forms
  // inf, nan and 0x10 are ones the C library's number parsing accepts, so they have to be turned
  // down on purpose. In the last row an unquoted comma splits the name and pushes "Orion" into the
  // right ascension; the field count in the note points to the real cause.
  const BadRow kRows[] = {
      {"X,24.5,0,1", "right ascension \"24.5\" is outside 0 to 24 hours"},
      {"X,83.8,0,1", "outside 0 to 24 hours (the header says hours; --ra-unit degrees reads the column as degrees)"},
      {"X,-0.5,0,1", "right ascension \"-0.5\" is outside 0 to 24 hours"},
      {"X,25:10:00,0,1", "right ascension \"25:10:00\" is outside 0 to 24 hours"},
      {"X,abc,0,1", "right ascension \"abc\" is neither a number nor h:m:s"},
      {"X,inf,0,1", "right ascension \"inf\" is neither a number nor h:m:s"},
      {"X,nan,0,1", "right ascension \"nan\" is neither a number nor h:m:s"},
      {"X,0x10,0,1", "right ascension \"0x10\" is neither a number nor h:m:s"},
      {"X,5:61:00,0,1", "minutes of right ascension \"5:61:00\" are more than 60"},
      {"X,5:30:60.5,0,1", "seconds of right ascension \"5:30:60.5\" are more than 60"},
      {"X,5.5:30,0,1", "right ascension \"5.5:30\" has a fraction before its last part"},
      {"X,1:2:3:4,0,1", "right ascension \"1:2:3:4\" has more than three parts"},
      {"X,1,90.5,1", "declination \"90.5\" is outside -90 to 90 degrees"},
      {"X,1,-90:00:01,1", "declination \"-90:00:01\" is outside -90 to 90 degrees"},
      {"X,1,1..2,1", "declination \"1..2\" is neither a number nor d:m:s"},
      {"X,,0,1", "no right ascension"},
      {"X,1,,1", "no declination"},
      {",1,0,1", "no name"},
      {"X,1,0,bright", "magnitude \"bright\" is not a number"},
      {"M 42, Orion,1,0,1",
       "right ascension \"Orion\" is neither a number nor h:m:s; 5 fields where the header has 4 (a name with a "
       "separator in it needs double quotes)"},
  };
  for (const BadRow& bad : kRows) {
    SCOPED_TRACE(bad.row);
    // The bad row on line 3, between two good ones; the header says hours.
    const Read r = ReadList(std::string("name,ra_h,dec,mag\nGOOD,1,2,3\n") + bad.row + "\nGOOD,1,2,3\n");
    ASSERT_TRUE(r.report.refused.empty()) << r.report.refused;
    // Each data row is counted, whether good or refused: 3 rows are 2 good ones and 1 bad one.
    EXPECT_EQ(r.report.rows, 3);
    EXPECT_EQ(r.report.goodRows, 2);
    ASSERT_EQ(r.report.badRows, 1);
    ASSERT_EQ(r.report.bad.size(), 1u);
    EXPECT_EQ(r.report.bad[0].line, 3);
    EXPECT_NE(r.report.bad[0].text.find(bad.why), std::string::npos) << r.report.bad[0].text;
    // The good row after the bad one is still stored, in the next slot.
    EXPECT_EQ(r.catalogue->count, 2);
  }
}

// Fields beyond the header's are a spreadsheet's leftovers (a note column
// without a header, a trailing separator): the row is taken, with one note
// for all such rows.
TEST(ObjectList, FieldsBeyondTheHeadersAreIgnoredWithOneNoteAndALineOfSeparatorsIsNoRow) {
  const std::string many(3000, ',');
  const Read r = ReadList("name,ra,dec\nX,1,2" + many + "text\n" + many + "\nY,1,2,seen in 1998\nZ,3,4\n");
  EXPECT_TRUE(r.report.bad.empty()) << AllNotes(r.report);
  EXPECT_EQ(r.report.rows, 3);
  ASSERT_EQ(r.report.stored, 3);
  EXPECT_EQ(r.catalogue->name[1].str(), "X");
  EXPECT_EQ(r.catalogue->name[2].str(), "Y");
  EXPECT_EQ(r.catalogue->coordX[2], 1);
  EXPECT_EQ(r.catalogue->coordY[2], 2);
  ASSERT_EQ(r.report.warnings.size(), 1u) << AllNotes(r.report);
  EXPECT_EQ(r.report.warnings[0].line, 2);
  EXPECT_EQ(r.report.warnings[0].text,
            "2 rows have more fields than the header's 3, from this line on; the fields beyond are ignored");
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
      "BAD;5;95\r\n"
      "\"open;1;2\r\nrest;1;2\r\n";
  const Read r = ReadList(list);
  ASSERT_TRUE(r.report.refused.empty()) << r.report.refused;
  EXPECT_EQ(r.report.separator, ';');
  // Inside quotes the semicolon is part of the name and a doubled quote stands for one, which is
  // stored as a single quote. The line end within the name becomes one blank.
  EXPECT_EQ(r.catalogue->name[1].str(), "M 42; 'ORION', NEBULA");
  ASSERT_EQ(r.report.bad.size(), 2u) << AllNotes(r.report);
  EXPECT_EQ(r.report.bad[0].line, 8);
  // The open quote takes in the rest of the list, the "rest" line included, so there is one note,
  // at the line where the quote opens.
  EXPECT_EQ(r.report.bad[1].line, 9);
  EXPECT_EQ(r.report.bad[1].text, "a quoted field is not closed before the end of the list");
  // The quoted name, BAD and the unclosed one are the three rows; the separators and blank lines
  // add none.
  EXPECT_EQ(r.report.rows, 3);
}

// A refusal concerns the whole list: it has one line and one reason, and nothing is stored, not
// even rows that would be good by themselves.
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
  // "Name" wins although "ID" stands before it, and "ID" stays in reserve for rows where the name
  // is empty. The suffix of RA_hms settles the hours.
  EXPECT_EQ(r.report.columns,
            "name \"Name\" (when empty: \"ID\"), right ascension in hours \"RA_hms\", declination \"Dec_dms\", "
            "magnitude \"Vmag\"");
  // The columns not taken are listed in the order of the header, so a user can see what was left
  // out.
  EXPECT_EQ(r.report.ignored, (std::vector<std::string>{"Catalogue no", "Type", "Notes"}));
  EXPECT_EQ(r.catalogue->name[1].str(), "ORION NEBULA");
  EXPECT_EQ(ReadList("name,ra,dec\nX,1,2\n").report.columns,
            "name \"name\", right ascension in hours \"ra\", declination \"dec\", no magnitude column (every "
            "magnitude 99)");
}

TEST(ObjectList, NamesAreCutToTheListingsRoomWithAWarningAndOnlyTheFirstObjectsAreStored) {
  std::string list = "name,ra,dec\nNGC 2237 Rosette Nebula and its cluster,6.5,5\n";
  for (int k = 0; k < 6; ++k) list += "X" + std::to_string(k) + ",1,2\n";
  const Read r = ReadList(list, 4);
  // Seven rows are good but the cap is 4, so goodRows and stored differ. Slots 1 to 4 hold the
  // nebula, X0, X1 and X2.
  EXPECT_EQ(r.report.goodRows, 7);
  EXPECT_EQ(r.report.stored, 4);
  EXPECT_EQ(r.catalogue->count, 4);
  // The name is folded to upper case first and then cut at 30 bytes, which falls inside the word
  // ITS.
  EXPECT_EQ(r.catalogue->name[1].str(), "NGC 2237 ROSETTE NEBULA AND IT");
  EXPECT_EQ(r.catalogue->name[1].size(), kListNameLength);
  // The cut name is the one warning: the three good rows beyond the cap are not noted here.
  ASSERT_EQ(r.report.warnings.size(), 1u);
  EXPECT_EQ(r.report.warnings[0].line, 2);
  EXPECT_EQ(r.report.warnings[0].text,
            "name \"NGC 2237 ROSETTE NEBULA AND ITS CLUSTER\" cut to 30 characters: \"NGC 2237 ROSETTE NEBULA AND "
            "IT\"");
  EXPECT_EQ(r.catalogue->name[4].str(), "X2");
}

// For a letter outside ASCII the upper-case form is taken if the code page has it, else the
// lower-case letter is kept if the page has that, else its plain letter is used. So é becomes É, â
// stays as it is, and ã becomes A.
TEST(ObjectList, NamesFoldIntoTheCodePageAndUpperCase) {
  // Some literals are split in two because a hexadecimal escape takes in as many hexadecimal
  // digits as follow: without the split, the a of "and" would become part of the escape before it.
  // A character with no form in the page gives one question mark, however many bytes it has in
  // UTF-8: three for each of the two Chinese characters, four for the telescope.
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
  // The names are chosen to trip a reader: a comma inside, code page bytes, a leading # that could
  // pass for a comment, a leading semicolon, and a name made of digits. The numbers lie next to
  // the limits, such as 23.999998 just below 24, so a list written with too few digits would come
  // back changed or out of range.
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
  // The columns were filled directly, so the count is set by hand; without it the written list
  // would have no objects.
  c.count = k;
  // The kind is judged from the values, and with each X below 24 they can be right ascensions.
  ASSERT_EQ(CoordinateKindOf(c), CoordinateKind::kSky);
  const std::string text = ObjectListText(c, CoordinateKind::kSky);
  // The text up to the line feed equals the header exactly, so the line ends in LF with no CR
  // before it.
  EXPECT_EQ(text.substr(0, text.find('\n')), "name,ra_hours,dec_deg,magnitude");
  const Read r = ReadList(text);
  ASSERT_EQ(r.report.stored, k) << AllNotes(r.report) << "\n" << text;
  // A warning here would mean that a name was cut or a value adjusted, and so that the list was
  // not a faithful copy.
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
  // The header names azimuth and altitude, which ReadObjectList refuses, so such a list cannot be
  // read back by mistake as places in the sky.
  EXPECT_EQ(horizon.substr(0, horizon.find('\n')), "name,azimuth_deg,altitude_deg,magnitude");
}

// Like ReadList, but with the full set of options: the unit, the columns and the choice of
// objects.
Read ReadWith(const std::string& text, const ListOptions& options) {
  Read r;
  r.report = ReadObjectList(text, options, *r.catalogue);
  return r;
}

// The unit is the column's: M31 at 10.68 degrees is 0.712 hours, not 10.68,
// because Vega's 279.23 in the same column shows it is a column of degrees.
TEST(ObjectList, AColumnWithAValueBeyond24IsDegreesForEveryRow) {
  const Read r = ReadList("Name,RA,Dec,Mag\nM31,10.68,41.27,3.4\nVega,279.23,38.78,0.03\nM42,83.82,-5.39,4\n");
  ASSERT_EQ(r.report.stored, 3) << AllNotes(r.report);
  // 10.68 / 15 = 0.712 hours. Read alone, 10.68 would pass as hours, so the unit has to be settled
  // over the whole column before a row is converted.
  EXPECT_EQ(r.catalogue->coordX[1], static_cast<float>(10.68 / 15));
  EXPECT_EQ(r.catalogue->coordX[2], static_cast<float>(279.23 / 15));
  EXPECT_EQ(r.catalogue->coordX[3], static_cast<float>(83.82 / 15));
  // The remark gives the largest value, 279.23, as the ground for the choice, so a user can check
  // it.
  EXPECT_EQ(r.report.remarks, (std::vector<std::string>{"column \"RA\": values up to 279.23, read as degrees"}));
  // The first 44 characters end after the closing quote of "RA"; the rest of the text is left out
  // of the comparison.
  EXPECT_EQ(r.report.columns.substr(0, 44), "name \"Name\", right ascension in degrees \"RA\"");
}

TEST(ObjectList, TheHeaderOrTheOptionSaysTheUnitOfTheRightAscension) {
  // Three sources can settle the unit: the option comes before the header, and the header before
  // the values. The same 10.5 is 10.5 / 15 = 0.7 hours when read as degrees and stays 10.5 when
  // read as hours. The remark must say which source decided, as a wrong guess would otherwise show
  // up as misplaced objects alone.
  const struct {
    const char* list;
    RaUnit option;
    float ra;  // of the first row, hours
    const char* remark;
  } kCases[] = {
      {"name,ra_deg,dec\nX,10.5,0\n", RaUnit::kFromList, 0.7f, "column \"ra_deg\": read as degrees, as its header says"},
      {"name,RA (deg),dec\nX,10.5,0\n", RaUnit::kFromList, 0.7f,
       "column \"RA (deg)\": read as degrees, as its header says"},
      {"name,raj2000_deg,dec\nX,10.5,0\n", RaUnit::kFromList, 0.7f,
       "column \"raj2000_deg\": read as degrees, as its header says"},
      {"name,RA (h),dec\nX,10.5,0\n", RaUnit::kFromList, 10.5f, "column \"RA (h)\": read as hours, as its header says"},
      {"name,ra,dec\nX,10.5,0\n", RaUnit::kFromList, 10.5f, "column \"ra\": values up to 10.5, read as hours"},
      {"name,ra,dec\nX,10.5,0\n", RaUnit::kDegrees, 0.7f, "column \"ra\": read as degrees, as asked"},
      {"name,ra_deg,dec\nX,10.5,0\n", RaUnit::kHours, 10.5f, "column \"ra_deg\": read as hours, as asked"},
      {"name,ra,dec\nX,05:00:00,0\n", RaUnit::kFromList, 5, "column \"ra\": h:m:s values, read as hours"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.list);
    ListOptions options;
    options.raUnit = c.option;
    const Read r = ReadWith(c.list, options);
    ASSERT_EQ(r.report.stored, 1) << AllNotes(r.report);
    EXPECT_EQ(r.catalogue->coordX[1], c.ra);
    // The whole vector is compared, so there must be exactly one remark.
    EXPECT_EQ(r.report.remarks, (std::vector<std::string>{c.remark}));
  }
  // Hours stated, a value beyond 24 is refused, never read as degrees.
  const Read stated = ReadList("name,ra_hours,dec\nX,1,0\nY,30,0\n");
  ASSERT_EQ(stated.report.bad.size(), 1u);
  EXPECT_EQ(stated.report.bad[0].line, 3);
  EXPECT_EQ(stated.catalogue->coordX[1], 1);
}

TEST(ObjectList, ASixtyIsCarriedWithANote) {
  const Read r = ReadList("name,ra,dec\nX,05:16:60,+22:01:60\n");
  ASSERT_EQ(r.report.stored, 1) << AllNotes(r.report);
  ASSERT_EQ(r.report.warnings.size(), 2u);
  EXPECT_EQ(r.report.warnings[0].line, 2);
  EXPECT_EQ(r.report.warnings[0].text, "right ascension \"05:16:60\": 60 seconds carried into the minutes");
  EXPECT_EQ(r.report.warnings[1].text, "declination \"+22:01:60\": 60 seconds carried into the minutes");
  // Carrying can run through: 23:59:60 becomes 23:60, then 24:00, which is stored as 0. In the
  // declination 22:60:00 becomes 23 degrees.
  const Read hour = ReadList("name,ra,dec\nX,23:59:60,+22:60:00\n");
  ASSERT_EQ(hour.report.stored, 1) << AllNotes(hour.report);
  EXPECT_EQ(hour.catalogue->coordX[1], 0);  // 24 h is 0 h
  EXPECT_EQ(hour.catalogue->coordY[1], 23);
  EXPECT_EQ(hour.report.warnings.size(), 3u) << AllNotes(hour.report);
}

// A bare number under a catalogue's heading gets the prefix of that catalogue, so 31 under
// "Messier#" is "M 31", and a value that already has it, "M 31" under "M", is not given a second
// one. When the name is empty, a number column that has a value stands in: Rigel's row gives "HR
// 1713", and in the last list the first row gives its HD number and the second its HIP number.
TEST(ObjectList, NameColumnsOfCatalogueNumbersAndStandInsForAnEmptyName) {
  const struct {
    const char* list;
    const char* names;  // the names stored, by "|"
  } kLists[] = {
      {"Messier#,RA,Dec\n31,0.712,41.27\n42,5.59,-5.39\n", "M 31|M 42"},
      {"M,RA,Dec\nM 31,0.712,41.27\n", "M 31"},
      {"NGC no,RA,Dec\n224,0.712,41.27\n", "NGC 224"},
      {"Common Name,RA,Dec\nAndromeda Galaxy,0.712,41.27\n", "ANDROMEDA GALAXY"},
      {"Label,RA,Dec\nfirst,1,2\n", "FIRST"},
      {"Designation,RA,Dec\nHD 34029,1,2\n", "HD 34029"},
      {"catalog,RA,Dec\nIC 434,1,2\n", "IC 434"},
      // A bright-star list: the HR number names the stars that have no other.
      {"HR,Name,RA,Dec,Vmag\n1708,Capella,05:16:41,+45:59:53,0.08\n1713,,05:14:32,-08:12:06,0.12\n",
       "CAPELLA|HR 1713"},
      {"Name,HIP,HD,RA,Dec\n,,39801,1,2\n,24436,,1,2\n", "HD 39801|HIP 24436"},
  };
  for (const auto& l : kLists) {
    SCOPED_TRACE(l.list);
    const Read r = ReadList(l.list);
    ASSERT_TRUE(r.report.bad.empty()) << AllNotes(r.report);
    std::string names;
    // The names contain blanks, so they are joined by a bar.
    for (int k = 1; k <= r.catalogue->count; ++k)
      names += (k > 1 ? "|" : "") + r.catalogue->name[static_cast<std::size_t>(k)].str();
    EXPECT_EQ(names, l.names);
  }
  const Read none = ReadList("HR,Name,RA,Dec\n,,1,2\n");
  // With several columns that could have named the row, the note says that each was empty, unlike
  // the plain "no name" of a list with one name column.
  ASSERT_EQ(none.report.bad.size(), 1u);
  EXPECT_EQ(none.report.bad[0].text, "no name in any name column");
}

TEST(ObjectList, AListWithoutAHeaderRowHasItsColumnsTakenByContent) {
  // With no header, the columns are told apart by what they hold. In the second list the leading
  // column of whole numbers is passed over and the column of words gives the names; its semicolons
  // leave the comma free to be the decimal sign. In the third, Vega's 279.23 is beyond 24, so the
  // column is degrees and M 31 lies at 10.68 / 15 hours.
  const struct {
    const char* label;
    const char* list;
    const char* columns;
    float ra, dec, magnitude;  // of the first object
    const char* name;
  } kLists[] = {
      {"name, h:m:s, d:m:s, magnitude", "M31,00:42:44.3,+41:16:09,3.4\nM42,05:35:17.3,-05:23:28,4\n",
       "name column 1, right ascension in hours column 2, declination column 3, magnitude column 4",
       static_cast<float>(42 / 60.0 + 44.3 / 3600), static_cast<float>(41 + 16 / 60.0 + 9 / 3600.0), 3.4f, "M31"},
      {"a number column first, the name second",
       "1708;Capella;5,2781;45,998;0,08\n1713;Rigel;5,2422;-8,2017;0,12\n2061;Betelgeuse;5,9195;7,4071;0,5\n",
       "name column 2, right ascension in hours column 3, declination column 4, magnitude column 5", 5.2781f, 45.998f,
       0.08f, "CAPELLA"},
      {"degrees by content, no magnitude", "\"M 31\",10.68,41.27\n\"Vega\",279.23,38.78\n",
       "name column 1, right ascension in degrees column 2, declination column 3, no magnitude column (every "
       "magnitude 99)",
       static_cast<float>(10.68 / 15), 41.27f, 99, "M 31"},
  };
  for (const auto& l : kLists) {
    SCOPED_TRACE(l.label);
    const Read r = ReadList(l.list);
    ASSERT_TRUE(r.report.refused.empty()) << r.report.refused;
    EXPECT_FALSE(r.report.headerRow);
    // Without headings the columns are named by their position, counted from 1.
    EXPECT_EQ(r.report.columns, l.columns);
    ASSERT_GE(r.report.stored, 2) << AllNotes(r.report);
    EXPECT_EQ(r.catalogue->name[1].str(), l.name);
    EXPECT_EQ(r.catalogue->coordX[1], l.ra);
    EXPECT_EQ(r.catalogue->coordY[1], l.dec);
    EXPECT_EQ(r.catalogue->magnitude[1], l.magnitude);
  }
  // A list of numbers alone offers nothing to take as a name, so it is refused, and the text
  // points to the option that names the columns.
  const Read numbers = ReadList("1.5,2.5,3.5\n");
  EXPECT_NE(numbers.report.refused.find("no column of names"), std::string::npos) << numbers.report.refused;
  EXPECT_NE(numbers.report.refused.find("--columns"), std::string::npos);
}

TEST(ObjectList, ColumnsGivenAreTakenAndAHeaderRowBeforeThemIsSkipped) {
  ListOptions options;
  // The fields are given by position, one for each column. The leading 17 is skipped, which keeps
  // it from being taken as a name or a coordinate.
  options.columns = {ListField::kSkip, ListField::kRa, ListField::kDec, ListField::kName, ListField::kMagnitude};
  // The same row without and with a heading. The headings are not looked up as column names; the
  // first line is seen to be a header because "Rekt." and "Dekl." cannot be read as coordinates.
  for (const char* list : {"17,5.5,-5.4,M42,4\n", "N,Rekt.,Dekl.,Objekt,Hell.\n17,5.5,-5.4,M42,4\n"}) {
    SCOPED_TRACE(list);
    const Read r = ReadWith(list, options);
    ASSERT_EQ(r.report.stored, 1) << AllNotes(r.report);
    const bool header = list[0] == 'N';
    EXPECT_EQ(r.report.headerRow, header);
    // The note on a skipped header comes first among the remarks; without a header, the one on the
    // unit of column 2 does.
    EXPECT_EQ(r.report.remarks.front(), header ? "line 1 taken as a header row: its coordinate fields are no coordinates"
                                               : "column 2: values up to 5.5, read as hours");
    EXPECT_EQ(r.catalogue->name[1].str(), "M42");
    EXPECT_EQ(r.catalogue->coordX[1], 5.5f);
    EXPECT_EQ(r.catalogue->coordY[1], -5.4f);
    EXPECT_EQ(r.catalogue->magnitude[1], 4);
  }
}

// Five objects, two without a magnitude: which are stored, in list order.
TEST(ObjectList, TheBrightestOrThoseUpToAMagnitudeAreStored) {
  const std::string list = "name,ra,dec,mag\nA,1,0,5\nB,1,0,\nC,1,0,-1\nD,1,0,\nE,1,0,2\n";
  // The brightest have the smallest magnitudes, so two give C at -1 and E at 2. An object without
  // a magnitude ranks behind those that have one: of four, the last place goes to B, the earlier
  // of B and D. The limit includes its own value, so up to 2.0 keeps E and leaves out B and D.
  // With a limit of 5.0 and room for one, A, C and E match and C is stored.
  const struct {
    int most;
    bool brightest;
    std::optional<float> maxMagnitude;
    const char* names;
    int matching;
  } kCases[] = {
      {2, true, std::nullopt, "C|E", 5},  {4, true, std::nullopt, "A|B|C|E", 5},
      {2, false, std::nullopt, "A|B", 5}, {5000, false, 2.0f, "C|E", 2},
      {1, true, 5.0f, "C", 3},            {5000, true, std::nullopt, "A|B|C|D|E", 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.names);
    ListOptions options;
    options.mostObjects = c.most;
    options.brightest = c.brightest;
    options.maxMagnitude = c.maxMagnitude;
    const Read r = ReadWith(list, options);
    // The choice comes after the reading: the five rows are good whichever of them are stored.
    EXPECT_EQ(r.report.goodRows, 5);
    // The matches are counted after the magnitude limit but before the cap, so this can exceed the
    // number stored.
    EXPECT_EQ(r.report.matching, c.matching);
    std::string names;
    for (int k = 1; k <= r.catalogue->count; ++k)
      names += (k > 1 ? "|" : "") + r.catalogue->name[static_cast<std::size_t>(k)].str();
    // The stored names stay in list order even when chosen by brightness: A comes before C
    // although C is brighter.
    EXPECT_EQ(names, c.names);
  }
}

TEST(ObjectList, EveryRefusedRowIsKeptWithItsObjectAndMagnitude) {
  std::string list = "name,ra,dec,mag\n";
  for (int k = 0; k < 150; ++k) list += "S" + std::to_string(k) + ",1,95,6\n";
  list += "Sirius,6.75,-95,-1.46\n";
  const Read r = ReadList(list);
  ASSERT_EQ(r.report.bad.size(), 151u);
  EXPECT_EQ(r.report.bad.back().line, 152);
  // The object is given as it would have been stored, folded to upper case.
  EXPECT_EQ(r.report.bad.back().object, "SIRIUS");
  EXPECT_EQ(r.report.bad.back().magnitude, -1.46f);
  EXPECT_EQ(r.report.bad[0].object, "S0");
}

}  // namespace
}  // namespace korvelin
