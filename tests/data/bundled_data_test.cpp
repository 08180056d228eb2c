// The bundled data files, read the way the program reads them: the default
// catalogue and the two full ones must load into the settings the program
// expects and be written in the program's own number form (so a SAVE of an
// unchanged catalogue gives the same bytes), the full ones must RECALL, list
// and plot in the real program, the name index must keep its format and name
// what the catalogues hold, and every help text must fit the help viewer's
// pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "../support/ScriptRun.h"
#include "text/CodePage.h"
#include "text/Fields.h"
#include "text/NumberParsing.h"

namespace korvelin {
namespace {

std::string ReadBundled(const std::string& name) {
  std::ifstream in(std::string(KORVELIN_TEST_DATA_DIR) + "/../data/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name << " is missing from data/";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The file's lines without their CR LF; fails on any other line end.
std::vector<std::string> CrLfLines(const std::string& bytes, const std::string& name) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      ADD_FAILURE() << name << ": last line has no line end";
      lines.push_back(bytes.substr(start));
      break;
    }
    EXPECT_TRUE(lf > start && bytes[lf - 1] == '\r') << name << ": line " << lines.size() + 1
                                                    << " does not end with CR LF";
    const std::size_t end = (lf > start && bytes[lf - 1] == '\r') ? lf - 1 : lf;
    EXPECT_EQ(bytes.substr(start, end - start).find('\r'), std::string::npos)
        << name << ": stray CR in line " << lines.size() + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

// Each number field of a line must be exactly the text WriteNumberField gives
// for the value read back from it.
void ExpectCanonicalNumbers(const std::string& line, std::size_t numberFields, int lineNumber,
                            const std::string& name = "ASTRO.DAT") {
  FieldReader reader(line);
  std::size_t start = 0;
  for (std::size_t k = 0; k < numberFields; ++k) {
    const std::size_t comma = line.find(',', start);
    const std::string text = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    EXPECT_EQ(text, NumberFieldText(reader.ReadNumberField()))
        << name << " line " << lineNumber << ", field " << k + 1;
    start = comma + 1;
  }
}

TEST(BundledCatalogue, LoadsAsTheDefaultSettingsAndIsWrittenInTheProgramsOwnForm) {
  const std::string bytes = ReadBundled("ASTRO.DAT");
  const std::vector<std::string> lines = CrLfLines(bytes, "ASTRO.DAT");
  ASSERT_GE(lines.size(), 11u);

  FieldReader reader(bytes);
  const std::array<float, 18> observer{2000, 1, 1, 0, 22, 0, 0, 0, 0, 51, 28, 38, 0, 0, 0, 0, 0, 0};
  for (float expected : observer) EXPECT_EQ(reader.ReadNumberField(), expected);
  EXPECT_EQ(reader.ReadNumberField(), 135.0f);
  EXPECT_EQ(reader.ReadNumberField(), 225.0f);
  EXPECT_EQ(reader.ReadNumberField(), 10.0f);
  EXPECT_EQ(reader.ReadTextField(), "AZIMUTH");
  EXPECT_EQ(reader.ReadNumberField(), 0.0f);
  EXPECT_EQ(reader.ReadNumberField(), 80.0f);
  EXPECT_EQ(reader.ReadNumberField(), 10.0f);
  EXPECT_EQ(reader.ReadTextField(), "ALTITUDE");
  const std::array<float, 10> plot{7, 11, 9.0f / 225.0f, 5.9f / 80.0f, 127, 50, 9, 5.9f, 10, 60};
  for (float expected : plot) EXPECT_EQ(reader.ReadNumberField(), expected);
  const float count = reader.ReadNumberField();
  // Start-up appends ten computed bodies and the editor stops at 5000.
  ASSERT_LE(count, 4990.0f);
  ASSERT_EQ(lines.size(), 11u + static_cast<std::size_t>(count));
  EXPECT_EQ(reader.ReadTextField(), std::string(" 1 - 1 - 2000     22 :  00     0\xF8  0'      51\xF8  28'"));

  const std::array<std::size_t, 10> headerNumbers{18, 3, 3, 2, 2, 2, 2, 1, 1, 1};
  for (int k = 1; k <= 10; ++k) ExpectCanonicalNumbers(lines[k - 1], headerNumbers[k - 1], k);

  std::array<int, 111> messierSeen{};
  float previousRa = 0;
  bool siriusFound = false;
  for (std::size_t k = 11; k < lines.size(); ++k) {
    const int lineNumber = static_cast<int>(k + 1);
    ExpectCanonicalNumbers(lines[k], 3, lineNumber);
    const float ra = reader.ReadNumberField();
    const float dec = reader.ReadNumberField();
    const float magnitude = reader.ReadNumberField();
    const std::string name = reader.ReadTextField();
    SCOPED_TRACE("line " + std::to_string(lineNumber) + " " + name);
    EXPECT_GE(ra, previousRa) << "objects are sorted by right ascension";
    previousRa = ra;
    EXPECT_TRUE(ra >= 0 && ra < 24);
    EXPECT_TRUE(dec >= -90 && dec <= 90);
    EXPECT_TRUE(magnitude > -2 && magnitude < 20) << "99 is reserved for computed bodies";
    // The name is quoted, holds no comma or quote, and is upper case so that
    // FIND (which upper-cases only what is typed) can reach it.
    EXPECT_EQ(lines[k].substr(lines[k].find('"')), '"' + name + '"');
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of(",\""), std::string::npos);
    EXPECT_EQ(UpperCase(name), name);
    if (name[0] == 'M' && name.size() > 1 && name[1] >= '1' && name[1] <= '9') {
      const int number = static_cast<int>(ParseNumber(std::string_view(name).substr(1)));
      if (number >= 1 && number <= 110) ++messierSeen[static_cast<std::size_t>(number)];
    }
    if (name == "SIRIUS") {
      siriusFound = true;
      EXPECT_NEAR(ra, 6.7525, 0.001);
      EXPECT_NEAR(dec, -16.716, 0.001);
      EXPECT_NEAR(magnitude, -1.46, 0.01);
    }
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_TRUE(siriusFound);
  for (int m = 1; m <= 110; ++m) EXPECT_EQ(messierSeen[static_cast<std::size_t>(m)], 1) << "M" << m;
}

// The viewer shows one field per display line, at most 72 characters, 20 lines
// a page and three pages; a file that fills a page exactly is followed by an
// empty page, and an unquoted comma would split a line in two.
TEST(BundledHelp, EveryLineIsOneDisplayLineOnAtMostThreePages) {
  for (const char* name : {"HELP1.DOC", "HELP2.DOC", "HELP3.DOC", "HELP4.DOC"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadBundled(name);
    const std::vector<std::string> lines = CrLfLines(bytes, name);
    FieldReader reader(bytes);
    std::size_t shown = 0;
    while (!reader.AtEnd()) {
      const std::string field = reader.ReadTextField();
      ++shown;
      ASSERT_LE(shown, lines.size()) << "a line is split into several display lines";
      EXPECT_LE(field.size(), 72u) << "display line " << shown;
      const std::string& line = lines[shown - 1];
      const bool quoted = !line.empty() && line.front() == '"';
      EXPECT_EQ(field, quoted ? line.substr(1, line.size() - 2) : line) << "display line " << shown;
    }
    EXPECT_EQ(shown, lines.size());
    EXPECT_LE(shown, 60u);
    EXPECT_NE(shown % 20, 0u) << "the last page would be followed by an empty one";
  }
}

// ---------------------------------------------------------------- the full catalogues

struct CatalogueObject {
  float ra = 0, dec = 0, magnitude = 0;
  std::string name;
};

// A bundled catalogue under the header of ASTRO.DAT, with `summary` as its
// summary line, checked line by line in the rules of the default catalogue
// (the program's own number form, sorted by right ascension, names a FIND
// can reach and the editor can hold); its objects in file order.
std::vector<CatalogueObject> ReadFullCatalogue(const std::string& file, const std::string& summary) {
  const std::string bytes = ReadBundled(file);
  const std::vector<std::string> lines = CrLfLines(bytes, file);
  EXPECT_GE(lines.size(), 11u);
  if (lines.size() < 11) return {};

  FieldReader reader(bytes);
  const std::array<float, 18> observer{2000, 1, 1, 0, 22, 0, 0, 0, 0, 51, 28, 38, 0, 0, 0, 0, 0, 0};
  for (float expected : observer) EXPECT_EQ(reader.ReadNumberField(), expected) << file;
  for (const auto& [low, high, step, label] :
       {std::tuple{135.0f, 225.0f, 10.0f, "AZIMUTH"}, std::tuple{0.0f, 80.0f, 10.0f, "ALTITUDE"}}) {
    EXPECT_EQ(reader.ReadNumberField(), low) << file;
    EXPECT_EQ(reader.ReadNumberField(), high) << file;
    EXPECT_EQ(reader.ReadNumberField(), step) << file;
    EXPECT_EQ(reader.ReadTextField(), label) << file;
  }
  const std::array<float, 10> plot{7, 11, 9.0f / 225.0f, 5.9f / 80.0f, 127, 50, 9, 5.9f, 10, 60};
  for (float expected : plot) EXPECT_EQ(reader.ReadNumberField(), expected) << file;
  // Every slot of the catalogue: a RECALL replaces what was held, computed
  // bodies included, and fills all 5000.
  EXPECT_EQ(reader.ReadNumberField(), 5000.0f) << file;
  EXPECT_EQ(lines.size(), 11u + 5000u) << file;
  EXPECT_EQ(reader.ReadTextField(), summary) << file;
  EXPECT_LE(summary.size(), 30u) << "the longest header SET UP accepts";
  const std::array<std::size_t, 10> headerNumbers{18, 3, 3, 2, 2, 2, 2, 1, 1, 1};
  for (int k = 1; k <= 10; ++k) ExpectCanonicalNumbers(lines[k - 1], headerNumbers[k - 1], k, file);

  std::vector<CatalogueObject> objects;
  float previousRa = 0;
  for (std::size_t k = 11; k < lines.size(); ++k) {
    const int lineNumber = static_cast<int>(k + 1);
    ExpectCanonicalNumbers(lines[k], 3, lineNumber, file);
    CatalogueObject o;
    o.ra = reader.ReadNumberField();
    o.dec = reader.ReadNumberField();
    o.magnitude = reader.ReadNumberField();
    o.name = reader.ReadTextField();
    SCOPED_TRACE(file + " line " + std::to_string(lineNumber) + " " + o.name);
    EXPECT_GE(o.ra, previousRa) << "objects are sorted by right ascension";
    previousRa = o.ra;
    EXPECT_TRUE(o.ra >= 0 && o.ra < 24);
    EXPECT_TRUE(o.dec >= -90 && o.dec <= 90);
    EXPECT_TRUE(o.magnitude > -2 && o.magnitude < 20) << "99 is reserved for computed bodies";
    EXPECT_EQ(lines[k].substr(lines[k].find('"')), '"' + o.name + '"');
    EXPECT_FALSE(o.name.empty());
    EXPECT_LE(o.name.size(), 30u) << "the editor's name field";
    EXPECT_EQ(o.name.find_first_of(",\""), std::string::npos);
    EXPECT_EQ(UpperCase(o.name), o.name);
    objects.push_back(o);
  }
  EXPECT_TRUE(reader.AtEnd()) << file;
  return objects;
}

// The objects of a catalogue file, read without checks.
std::vector<CatalogueObject> ObjectsOf(const std::string& file) {
  const std::vector<std::string> lines = CrLfLines(ReadBundled(file), file);
  std::vector<CatalogueObject> objects;
  for (std::size_t k = 11; k < lines.size(); ++k) {
    FieldReader line(lines[k]);
    CatalogueObject o;
    o.ra = line.ReadNumberField();
    o.dec = line.ReadNumberField();
    o.magnitude = line.ReadNumberField();
    o.name = line.ReadTextField();
    objects.push_back(o);
  }
  return objects;
}

const CatalogueObject* Named(const std::vector<CatalogueObject>& objects, const std::string& name) {
  const auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.name == name; });
  return it == objects.end() ? nullptr : &*it;
}

// The Messier number an object's name begins with ("M31 ..."), or 0.
int MessierNumber(const std::string& name) {
  if (name.size() < 2 || name[0] != 'M' || name[1] < '1' || name[1] > '9') return 0;
  return static_cast<int>(ParseNumber(std::string_view(name).substr(1, name.find(' ') - 1)));
}

TEST(BundledFullCatalogues, StarsAreTheBrightestOfTheBrightStarCatalogueUnderTheirNames) {
  const auto stars = ReadFullCatalogue("STARS.DAT", "THE 5000 BRIGHTEST STARS");
  ASSERT_EQ(stars.size(), 5000u);
  // Every star of the default catalogue (those to magnitude 5) is here with
  // the same line: the same values and the same name.
  const std::string astro = ReadBundled("ASTRO.DAT");
  const std::string full = ReadBundled("STARS.DAT");
  const std::vector<std::string> astroLines = CrLfLines(astro, "ASTRO.DAT");
  std::set<std::string> fullLines;
  for (const std::string& line : CrLfLines(full, "STARS.DAT")) fullLines.insert(line);
  int astroStars = 0;
  for (std::size_t k = 11; k < astroLines.size(); ++k) {
    const std::string& line = astroLines[k];
    if (MessierNumber(line.substr(line.find('"') + 1)) != 0) continue;
    ++astroStars;
    EXPECT_EQ(fullLines.count(line), 1u) << line;
  }
  EXPECT_EQ(astroStars, 1630);
  float faintest = -2;
  for (const auto& s : stars) faintest = std::max(faintest, s.magnitude);
  EXPECT_LT(faintest, 6.0f) << "the 5000th star of the catalogue is of magnitude 5.99";
  EXPECT_GT(faintest, 5.9f);

  const CatalogueObject* betelgeuse = Named(stars, "BETELGEUSE");
  ASSERT_NE(betelgeuse, nullptr);
  EXPECT_NEAR(betelgeuse->ra, 5.9195, 1e-4);
  EXPECT_NEAR(betelgeuse->dec, 7.4069, 1e-4);
  EXPECT_EQ(betelgeuse->magnitude, 0.5f);
  // Stars without a proper name keep a designation: Bayer, Flamsteed or HR.
  for (const char* name : {"ALPHA1 CEN", "58 PER", "HR 3017", "SIRIUS"})
    EXPECT_NE(Named(stars, name), nullptr) << name;
}

TEST(BundledFullCatalogues, DeepSkyHoldsTheMessierObjectsAndTheBrightestNgcAndIcObjects) {
  const auto objects = ReadFullCatalogue("DEEPSKY.DAT", "5000 BRIGHT NGC AND IC OBJECTS");
  ASSERT_EQ(objects.size(), 5000u);
  // The Messier objects at the places and magnitudes of the default catalogue.
  std::map<int, CatalogueObject> astroMessier;
  for (const CatalogueObject& o : ObjectsOf("ASTRO.DAT"))
    if (const int m = MessierNumber(o.name)) astroMessier[m] = o;
  ASSERT_EQ(astroMessier.size(), 110u);

  std::array<int, 111> messierSeen{};
  float faintestOther = -2;
  for (const auto& o : objects) {
    SCOPED_TRACE(o.name);
    if (const int m = MessierNumber(o.name)) {
      ASSERT_LE(m, 110);
      ++messierSeen[static_cast<std::size_t>(m)];
      const CatalogueObject& a = astroMessier[m];
      EXPECT_EQ(std::tie(o.ra, o.dec, o.magnitude), std::tie(a.ra, a.dec, a.magnitude));
      // M40 and M45 have no NGC or IC number; the others name theirs.
      const std::string rest = o.name.substr(o.name.find(' ') + 1);
      if (m != 40 && m != 45) {
        EXPECT_TRUE(rest.rfind("NGC ", 0) == 0 || rest.rfind("IC ", 0) == 0);
      }
    } else {
      EXPECT_TRUE(o.name.rfind("NGC ", 0) == 0 || o.name.rfind("IC ", 0) == 0);
      faintestOther = std::max(faintestOther, o.magnitude);
    }
  }
  for (int m = 1; m <= 110; ++m) EXPECT_EQ(messierSeen[static_cast<std::size_t>(m)], 1) << "M" << m;
  EXPECT_LT(faintestOther, 14.3f) << "4890 objects with a magnitude reach 14.2";
  const CatalogueObject* andromeda = Named(objects, "M31 NGC 224 ANDROMEDA GALAXY");
  ASSERT_NE(andromeda, nullptr);
  EXPECT_NEAR(andromeda->ra, 0.7123, 1e-4);
  EXPECT_NEAR(andromeda->dec, 41.269, 1e-3);
  EXPECT_EQ(andromeda->magnitude, 4.36f);
  for (const char* name : {"M45 PLEIADES", "M42 NGC 1976 ORION NEBULA", "NGC 7000 NORTH AMERICA NEBULA"})
    EXPECT_NE(Named(objects, name), nullptr) << name;
}

// The object rows of one printed listing: the name and the rest of the row.
std::vector<std::pair<std::string, std::string>> ListingRows(const std::string& listing) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != '\t') continue;
    const std::size_t tab = line.find('\t', 1);
    rows.emplace_back(line.substr(1, tab - 1), line.substr(tab));
  }
  return rows;
}

// Each full catalogue through the real program, found in the data folder as
// a bare name: RECALL, SAVE (the same bytes come back), a PRINT of the whole
// listing, HORIZON, the plot window, and a PRINT of the window's objects.
TEST(BundledFullCatalogues, RecallListAndPlotInTheProgram) {
  struct Case {
    const char* file;
    const char* summary;
    const char* knownRow;  // name, then X, Y and magnitude as the listing rounds them
  };
  const std::array<Case, 2> cases{{
      {"STARS.DAT", "THE 5000 BRIGHTEST STARS", "BETELGEUSE\t 5.91 \t 7.4 \t .5 \r"},
      {"DEEPSKY.DAT", "5000 BRIGHT NGC AND IC OBJECTS", "M31 NGC 224 ANDROMEDA GALAXY\t .71 \t 41.26 \t 4.36 \r"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = c.file;
    const auto r = testing::RunScript(
        "clock 2026-03-14 21:07:30\n"
        "keys {ESC}{ESC}{F3}{F2}" + file + "{ENTER}{F3}OUT.DAT{ENTER}\n"
        "keys {F5}{ENTER}N{ENTER}N{ENTER}\nuntil P R I N T [F5] 900\n"
        "keys {ESC}\nuntil Q U I T [F9] 10\n"
        "keys {F5}{ENTER}\nuntil K    O    R 30\n"
        "keys {F4}\nuntil R E T U R N <ESC> 10\n"
        "keys {F3}\nuntil [PRESS E TO EXPLAIN] 10\nraw view.raw\nscreen\n"
        "keys {ESC}{ESC}{F3}{F5}{ENTER}N{ENTER}Y{ENTER}\nuntil P R I N T [F5] 900\nquit\n",
        {});
    ASSERT_EQ(r.exitStatus, 0) << r.err;

    // The SAVE right after the RECALL writes the bundled file again, all but
    // the observer line (that is the running one).
    const std::string bundled = ReadBundled(file);
    const std::string saved = r.File("OUT.DAT");
    EXPECT_TRUE(saved.substr(saved.find("\r\n")) == bundled.substr(bundled.find("\r\n")))
        << "the saved copy differs from the bundled file";

    const std::vector<CatalogueObject> objects = ObjectsOf(file);
    ASSERT_EQ(objects.size(), 5000u);
    const std::string printed = r.File("PRINTER.OUT");
    const std::string title = "\x1b\x0eKORVELIN   LISTING";
    const std::size_t second = printed.find(title, printed.find(title) + 1);
    ASSERT_NE(second, std::string::npos) << "two listings";
    const std::string whole = printed.substr(0, second), window = printed.substr(second);

    // The whole listing: the file's summary line, then every object in order.
    EXPECT_NE(whole.find("\x0f\r\n" + std::string(c.summary) + "\r\n"), std::string::npos);
    const auto rows = ListingRows(whole);
    ASSERT_EQ(rows.size(), objects.size());
    for (std::size_t k = 0; k < rows.size(); ++k) ASSERT_EQ(rows[k].first, objects[k].name) << "row " << k + 1;
    EXPECT_NE(whole.find(std::string("\n\t") + c.knownRow + "\n"), std::string::npos) << c.knownRow;

    // The plot window of the south at Greenwich, converted by HORIZON: the
    // default view and hundreds of marks in it.
    const testing::Screen& s = r.screen(1);
    EXPECT_EQ(s.Text(2, 60, 20), "[PRESS E TO EXPLAIN]") << s.All();
    EXPECT_EQ(s.Text(24, 13, 5), "135.0") << s.All();
    EXPECT_EQ(s.Text(24, 74, 5), "225.0");
    const testing::RawScreen raw = r.Raw("view.raw");
    EXPECT_GE(raw.CountIn(128, 51, 630, 297, 7), 250) << "pixels of the marks' colour in the chart";

    // The window's listing holds hundreds of the file's objects.
    const auto windowRows = ListingRows(window);
    EXPECT_GE(windowRows.size(), 250u);
    EXPECT_LT(windowRows.size(), 2500u);
    std::set<std::string> names;
    for (const auto& o : objects) names.insert(o.name);
    for (const auto& [name, rest] : windowRows) EXPECT_EQ(names.count(name), 1u) << name;
  }
}

// As the FILER help says: a full catalogue leaves SOL SYSTEM no slot for the
// bodies, and ALL ends in error 9 on the main menu.
TEST(BundledFullCatalogues, LeaveSolSystemNoRoom) {
  const auto r = testing::RunScript(
      "clock 2026-03-14 21:07:30\n"
      "keys {ESC}{ESC}{F3}{F2}STARS.DAT{ENTER}{ESC}\nuntil Q U I T [F9] 10\n"
      "keys {F6}{ENTER}\nwait 2\nkeys {ENTER}\nuntil ERROR 10\nscreen\nquit\n",
      {});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const std::string screen = r.screen(1).All();
  EXPECT_NE(screen.find(" ERROR   9            K    O    R    V    E    L    I    N"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\u2192  H E L P [F1]"), std::string::npos) << screen;
}

// ---------------------------------------------------------------- the name index

struct IndexEntry {
  float ra = 0, dec = 0;
  bool hasMagnitude = false;
  float magnitude = 0;
  std::string name;
};

bool ReadFloat(const std::string& text, float& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// NAMES.DAT by key, every line checked against the format its generator
// (tools/make_catalogue.py) describes.
std::map<std::string, IndexEntry> ReadNameIndex() {
  const std::string bytes = ReadBundled("NAMES.DAT");
  EXPECT_EQ(bytes.find('\r'), std::string::npos) << "lines end with LF alone";
  EXPECT_TRUE(!bytes.empty() && bytes.back() == '\n');
  std::map<std::string, IndexEntry> index;
  std::istringstream in(bytes);
  std::string previous;
  bool inHeader = true;
  int comments = 0, lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (inHeader && !line.empty() && line[0] == '#') {
      ++comments;
      continue;
    }
    inHeader = false;
    SCOPED_TRACE("NAMES.DAT line " + std::to_string(lineNumber) + ": " + line);
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    EXPECT_EQ(fields.size(), 5u);
    if (fields.size() != 5) continue;
    const std::string& key = fields[0];
    EXPECT_FALSE(key.empty());
    EXPECT_GT(key, previous) << "keys are unique and sorted in byte order";
    previous = key;
    for (std::size_t k = 0; k < key.size(); ++k) {
      const char ch = key[k];
      EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) << "only A-Z and 0-9";
      const bool runStart = k == 0 || !(key[k - 1] >= '0' && key[k - 1] <= '9');
      const bool lastDigit = k + 1 == key.size() || !(key[k + 1] >= '0' && key[k + 1] <= '9');
      if (ch == '0' && runStart) {
        EXPECT_TRUE(lastDigit) << "no leading zeros";
      }
    }
    IndexEntry e;
    for (std::size_t k = 1; k <= 3; ++k)
      EXPECT_EQ(fields[k].find_first_not_of("-.0123456789"), std::string::npos) << "fixed notation";
    EXPECT_TRUE(ReadFloat(fields[1], e.ra));
    EXPECT_TRUE(ReadFloat(fields[2], e.dec));
    e.hasMagnitude = !fields[3].empty();
    EXPECT_TRUE(e.ra >= 0 && e.ra < 24);
    EXPECT_TRUE(e.dec >= -90 && e.dec <= 90);
    if (e.hasMagnitude) {
      EXPECT_TRUE(ReadFloat(fields[3], e.magnitude));
      EXPECT_TRUE(e.magnitude > -2 && e.magnitude < 25);
    }
    e.name = fields[4];
    EXPECT_FALSE(e.name.empty());
    EXPECT_LE(e.name.size(), 30u);
    EXPECT_EQ(UpperCase(e.name), e.name);
    EXPECT_EQ(e.name.find_first_of(",\"\t"), std::string::npos);
    index[key] = e;
  }
  EXPECT_GE(comments, 1) << "a header of comment lines";
  return index;
}

// The documented key normalisation, as a reader applies it to what is typed
// (ASCII input: the accents of step 1 do not arise here).
std::string NameKey(std::string_view typed) {
  static const std::map<std::string, std::string> greek{
      {"ALPHA", "ALF"},   {"ALP", "ALF"},  {"BETA", "BET"},    {"GAMMA", "GAM"}, {"DELTA", "DEL"},
      {"EPSILON", "EPS"}, {"ZETA", "ZET"}, {"THETA", "THE"},   {"IOTA", "IOT"},  {"KAPPA", "KAP"},
      {"LAMBDA", "LAM"},  {"OMICRON", "OMI"}, {"SIGMA", "SIG"}, {"UPSILON", "UPS"}, {"OMEGA", "OME"}};
  std::string upper = UpperCase(typed);
  const std::size_t begin = upper.find_first_not_of(' ');
  if (begin != std::string::npos) {
    const std::size_t wordEnd = std::min(upper.find(' ', begin), upper.size());
    std::size_t lettersEnd = begin;
    while (lettersEnd < wordEnd && upper[lettersEnd] >= 'A' && upper[lettersEnd] <= 'Z') ++lettersEnd;
    const bool digitsOnly = upper.find_first_not_of("0123456789", lettersEnd) >= wordEnd;
    const auto hit = greek.find(upper.substr(begin, lettersEnd - begin));
    if (digitsOnly && hit != greek.end()) upper.replace(begin, lettersEnd - begin, hit->second);
  }
  std::string key;
  for (const char ch : upper) {
    const bool digit = ch >= '0' && ch <= '9';
    if (!digit && !(ch >= 'A' && ch <= 'Z')) continue;
    // A zero that starts a run of digits goes when another digit follows.
    const bool runStart = key.empty() || !(key.back() >= '0' && key.back() <= '9');
    if (digit && !runStart && key.back() == '0' &&
        (key.size() == 1 || !(key[key.size() - 2] >= '0' && key[key.size() - 2] <= '9')))
      key.pop_back();
    key += ch;
  }
  return key;
}

TEST(BundledNameIndex, EveryLineIsOneSortedKeyWithItsPlaceMagnitudeAndName) {
  const auto index = ReadNameIndex();
  // Every NGC and IC number, every Messier number and every star of the
  // Bright Star Catalogue by HR number has its key.
  for (int n = 1; n <= 7840; ++n) EXPECT_EQ(index.count("NGC" + std::to_string(n)), 1u) << "NGC " << n;
  for (int n = 1; n <= 5386; ++n) EXPECT_EQ(index.count("IC" + std::to_string(n)), 1u) << "IC " << n;
  for (int n = 1; n <= 110; ++n) EXPECT_EQ(index.count("M" + std::to_string(n)), 1u) << "M" << n;
  const auto hr = std::count_if(index.begin(), index.end(), [](const auto& e) {
    return e.first.size() > 2 && e.first.compare(0, 2, "HR") == 0 && e.first[2] >= '1' && e.first[2] <= '9';
  });
  EXPECT_EQ(hr, 9096) << "the stars of the xplanet copy of the catalogue";
  // Components keep their suffix; every key is its own normal form.
  EXPECT_EQ(index.count("NGC61A"), 1u);
  EXPECT_EQ(index.count("IC80NED1"), 1u);
  for (const auto& [key, entry] : index) EXPECT_EQ(NameKey(key), key);
}

TEST(BundledNameIndex, TheUsualWaysOfWritingANameLeadToTheSameObject) {
  const auto index = ReadNameIndex();
  auto lookUp = [&](const std::string& typed) -> const IndexEntry* {
    const auto it = index.find(NameKey(typed));
    return it == index.end() ? nullptr : &it->second;
  };
  struct Expected {
    std::vector<std::string> typed;
    std::string name;
    float ra, dec, magnitude;
  };
  const std::array<Expected, 7> cases{{
      {{"M31", "M 31", "m31", "NGC 224", "NGC0224", "ngc 224", "Andromeda Galaxy"},
       "M31 NGC 224 ANDROMEDA GALAXY", 0.7123f, 41.269f, 4.36f},
      {{"Betelgeuse", "BETELGEUSE", "Alpha Ori", "alf Ori", "alp Ori", "58 Ori", "HR 2061", "HR2061"},
       "BETELGEUSE", 5.9195f, 7.4069f, 0.5f},
      {{"HR 1713", "Rigel", "beta Ori", "bet Ori", "19 Ori"}, "RIGEL", 5.2423f, -8.2017f, 0.12f},
      {{"Alpha1 Cen", "alf1 Cen", "alf Cen"}, "ALPHA1 CEN", 14.66f, -60.8353f, -0.01f},
      {{"M45", "M 45", "Pleiades"}, "M45 PLEIADES", 3.79f, 24.1167f, 1.6f},
      {{"M42", "NGC 1976", "Orion Nebula"}, "M42 NGC 1976 ORION NEBULA", 5.5879f, -5.3897f, 4.0f},
      {{"HR 3017"}, "HR 3017", 7.7542f, -37.9686f, 3.61f},
  }};
  for (const Expected& c : cases) {
    for (const std::string& typed : c.typed) {
      SCOPED_TRACE(typed + " as " + NameKey(typed));
      const IndexEntry* e = lookUp(typed);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->name, c.name);
      EXPECT_NEAR(e->ra, c.ra, 1e-3);
      EXPECT_NEAR(e->dec, c.dec, 1e-3);
      ASSERT_TRUE(e->hasMagnitude);
      EXPECT_NEAR(e->magnitude, c.magnitude, 1e-3);
    }
  }
  const IndexEntry* ic434 = lookUp("IC 434");
  ASSERT_NE(ic434, nullptr);
  EXPECT_EQ(ic434->name.rfind("IC 434", 0), 0u) << ic434->name;
  EXPECT_EQ(NameKey("IC 0080 NED01"), "IC80NED1");
  EXPECT_EQ(NameKey("Omicron2 Eri"), "OMI2ERI");
  EXPECT_EQ(NameKey("Alphard"), "ALPHARD") << "a proper name that begins like a Greek letter";
}

// Every object of the full catalogues is in the index under its name, with
// exactly the values the catalogue holds.
TEST(BundledNameIndex, NamesEveryObjectOfTheFullCataloguesWithItsExactValues) {
  std::multimap<std::string, std::tuple<float, float, float>> byName;
  for (const auto& [key, e] : ReadNameIndex())
    if (e.hasMagnitude) byName.emplace(e.name, std::tuple{e.ra, e.dec, e.magnitude});
  for (const char* file : {"STARS.DAT", "DEEPSKY.DAT"}) {
    for (const CatalogueObject& o : ObjectsOf(file)) {
      const auto [first, last] = byName.equal_range(o.name);
      const bool found = std::any_of(first, last, [&](const auto& e) {
        return e.second == std::tuple{o.ra, o.dec, o.magnitude};
      });
      EXPECT_TRUE(found) << file << ": " << o.name;
    }
  }
}

}  // namespace
}  // namespace korvelin
