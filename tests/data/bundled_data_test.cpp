// The bundled data files, read the way the program reads them: the default
// catalogue must load into the settings the program expects and be written in
// the program's own number form (so a SAVE of an unchanged catalogue gives the
// same bytes), and every help text must fit the help viewer's pages.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
void ExpectCanonicalNumbers(const std::string& line, std::size_t numberFields, int lineNumber) {
  FieldReader reader(line);
  std::size_t start = 0;
  for (std::size_t k = 0; k < numberFields; ++k) {
    const std::size_t comma = line.find(',', start);
    const std::string text = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    EXPECT_EQ(text, NumberFieldText(reader.ReadNumberField()))
        << "ASTRO.DAT line " << lineNumber << ", field " << k + 1;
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

}  // namespace
}  // namespace korvelin
