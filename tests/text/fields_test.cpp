#include "text/Fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/PieceSource.h"
#include "text/Error.h"

namespace korvelin {
namespace {

TEST(NumberFieldText, SixteenDigitsOfTheExactFloat) {
  struct Case {
    float value;
    const char* text;
  };
  static constexpr std::array<Case, 19> kCases{{
      {135.0f, "135"},
      {0.5f, ".5"},
      {-0.25f, "-.25"},
      {12.5f, "12.5"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {5.9f, "5.900000095367432"},
      {2.2f, "2.200000047683716"},
      {0.01f, "9.999999776482582E-3"},
      {5.5833333f, "5.583333492279053"},
      {-5.3866667f, "-5.386666774749756"},
      {-16.7f, "-16.70000076293945"},
      {0.1f, ".1000000014901161"},
      {1e16f, "1.000000027256422E+16"},  // 17 digits before the point
      {1e15f, "999999986991104"},
      {-1e20f, "-1.000000020040877E+20"},
      {1.4e-45f, "1.401298464324817E-45"},
      {0.001f, "1.000000047497451E-3"},  // 2 zeros + 16 digits after the point
      {123.456f, "123.4560012817383"},
  }};
  for (const Case& c : kCases) {
    EXPECT_EQ(NumberFieldText(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberFieldText, AnyFiniteFloatReadsBackBitIdentical) {
  std::vector<float> values = {0.0f, 1.0f, -1.0f, 0.1f, 1e-7f, 123456789.0f,
                               std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                               -std::numeric_limits<float>::denorm_min(), 3.0e-39f, 0.01f, 99.0f};
  std::mt19937 random(20240607);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns cover every exponent, denormals included.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) values.push_back(f);
  }
  FieldWriter writer;
  for (const float f : values) {
    writer.WriteNumberField(f);
    writer.EndLine();
  }
  const std::string bytes = writer.bytes();
  FieldReader reader(bytes);
  for (const float f : values) {
    const float back = reader.ReadNumberField();
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f == 0 ? 0.0f : f))
        << "wrote " << NumberFieldText(f);
  }
  EXPECT_TRUE(reader.AtEnd());
}

TEST(NumberFieldText, InfinityReadsBackAsInfinity) {
  const float inf = std::numeric_limits<float>::infinity();
  FieldWriter writer;
  writer.WriteNumberField(inf);
  writer.WriteFieldSeparator();
  writer.WriteNumberField(-inf);
  const std::string bytes = writer.bytes();
  FieldReader reader(bytes);
  EXPECT_EQ(reader.ReadNumberField(), inf);
  EXPECT_EQ(reader.ReadNumberField(), -inf);
}

TEST(FieldWriter, CatalogueLineBytes) {
  FieldWriter writer;
  writer.WriteNumberField(5.5833333f);
  writer.WriteFieldSeparator();
  writer.WriteNumberField(-5.3866667f);
  writer.WriteFieldSeparator();
  writer.WriteNumberField(4);
  writer.WriteFieldSeparator();
  writer.WriteTextField("M42");
  writer.EndLine();
  EXPECT_EQ(writer.bytes(), "5.583333492279053,-5.386666774749756,4,\"M42\"\r\n");
}

TEST(FieldWriter, DoubleQuoteInATextIsWrittenAsApostropheSoTheFileStillReads) {
  FieldWriter writer;
  writer.WriteTextField("the \"Eye\"");
  writer.WriteFieldSeparator();
  writer.WriteNumberField(7);
  EXPECT_EQ(writer.bytes(), "\"the 'Eye'\",7");
  FieldReader reader(writer.bytes());
  EXPECT_EQ(reader.ReadTextField(), "the 'Eye'");
  EXPECT_EQ(reader.ReadNumberField(), 7.0f);
}

// The same fields, laid out four ways: the reader must not care.
TEST(FieldReader, CommasAndLineEndsAreInterchangeable) {
  const std::array<std::string, 6> layouts{
      "1.5,-2,\"M42, Orion\",Plain name  \r\n3,\"\"\r\n",
      "1.5\r\n-2\r\n\"M42, Orion\"\r\nPlain name  \r\n3\r\n\"\"\r\n",
      "1.5,-2,\"M42, Orion\",Plain name  ,3,\"\"",
      "1.5\n-2\n\"M42, Orion\"\nPlain name  \n3\n\"\"\n",
      "  1.5 , -2\t,  \"M42, Orion\" \t,Plain name  \n\r3\r\n\n\n\"\"",
      "1.5 -2,\"M42, Orion\",Plain name  \r\n3,\"\"\x1A garbage after the end mark",
  };
  for (const std::string& bytes : layouts) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    FieldReader reader(bytes);
    EXPECT_EQ(reader.ReadNumberField(), 1.5f);
    EXPECT_EQ(reader.ReadNumberField(), -2.0f);
    EXPECT_EQ(reader.ReadTextField(), "M42, Orion");
    EXPECT_EQ(reader.ReadTextField(), "Plain name  ");
    EXPECT_EQ(reader.ReadNumberField(), 3.0f);
    EXPECT_EQ(reader.ReadTextField(), "");
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(FieldReader, LineEndRules) {
  // CR then any LFs is one line end; so is LF, one CR or LF, then any LFs.
  // Whatever is left after that starts the next field, possibly empty.
  const std::string bytes = "a\r\n\n\nb\n\r\rc\n\n\n\nd\r\re";
  FieldReader reader(bytes);
  EXPECT_EQ(reader.ReadTextField(), "a");
  EXPECT_EQ(reader.ReadTextField(), "b");
  EXPECT_EQ(reader.ReadTextField(), "");   // the second CR after "b"
  EXPECT_EQ(reader.ReadTextField(), "c");
  EXPECT_EQ(reader.ReadTextField(), "d");
  EXPECT_EQ(reader.ReadTextField(), "");
  EXPECT_EQ(reader.ReadTextField(), "e");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(FieldReader, NonNumbersReadAsZeroAndQuotedTextSpansLines) {
  const std::string bytes = "abc,\"two\r\nlines\",12x,\"unclosed";
  FieldReader reader(bytes);
  EXPECT_EQ(reader.ReadNumberField(), 0.0f);
  EXPECT_EQ(reader.ReadTextField(), "two\r\nlines");
  EXPECT_EQ(reader.ReadNumberField(), 12.0f);
  EXPECT_EQ(reader.ReadTextField(), "unclosed");  // the end completes a started field
  EXPECT_TRUE(reader.AtEnd());
}

TEST(FieldReader, StartingAFieldAtTheEndIsInputPastEnd) {
  const std::array<std::string, 5> cases{"", "   ", "\x1A", "7\r\n", "7\r\n\x1A\"more\"\r\n"};
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    FieldReader reader(bytes);
    if (!bytes.empty() && bytes[0] == '7') {
      EXPECT_EQ(reader.ReadNumberField(), 7.0f);
    }
    for (int kind = 0; kind < 2; ++kind) {
      try {
        if (kind == 0) {
          reader.ReadNumberField();
        } else {
          reader.ReadTextField();
        }
        ADD_FAILURE() << "no error for field kind " << kind;
      } catch (const KorvelinError& e) {
        EXPECT_EQ(e.code(), code::kInputPastEnd);
      }
    }
  }
}

// A field stops after 255 characters; what is left of its text is read as
// the next field, quoted or not.
TEST(FieldReader, AFieldLongerThan255CharactersLeavesTheRestForTheNextField) {
  const std::string bytes = "\"" + std::string(300, 'x') + "\"," + std::string(300, 'y') + "\r\n" +
                            "1" + std::string(299, '0') + "E-290,5";
  FieldReader reader(bytes);
  EXPECT_EQ(reader.ReadTextField(), std::string(255, 'x'));
  EXPECT_EQ(reader.ReadTextField(), std::string(45, 'x') + "\"");  // no longer quoted
  EXPECT_EQ(reader.ReadTextField(), std::string(255, 'y'));
  EXPECT_EQ(reader.ReadTextField(), std::string(45, 'y'));
  // "1" and 254 zeros; the exponent belongs to the next field, whose
  // mantissa is zero.
  EXPECT_TRUE(std::isinf(reader.ReadNumberField()));
  EXPECT_EQ(reader.ReadNumberField(), 0.0f);
  EXPECT_EQ(reader.ReadNumberField(), 5.0f);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(FieldReader, OnlyBlanksAreSkippedBeforeANumber) {
  struct Case {
    const char* bytes;
    float value;
  };
  static constexpr std::array<Case, 5> kCases{{
      {"   7,", 7},
      {"\t7,", 0},
      {" \t7,", 0},
      {"\v7,", 0},
      {"\f7,", 0},
  }};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    FieldReader reader(c.bytes);
    EXPECT_EQ(reader.ReadNumberField(), c.value);
    EXPECT_TRUE(reader.AtEnd());
  }
}

// Numbers in a file are followed by their separator and the rest of the
// file, which the reader looks at eight bytes at a time: every number still
// reads as the single-precision rounding of its correctly rounded double.
TEST(FieldReader, NumbersAmongOtherFieldsReadAsTheirCorrectlyRoundedValue) {
  std::mt19937_64 random(7);
  std::vector<std::string> texts = {"2.659999951720238E-2", "-77.06580352783203", "4.78000020980835",
                                    "9.999999776482582E-3", "12345678", "123456789", "-.5", "+3", "7E"};
  for (int n = 0; n < 5000; ++n) {
    std::string text = random() % 3 == 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 19);
    const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 2));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2) text += "E" + std::to_string(static_cast<int>(random() % 41) - 20);
    texts.push_back(text);
  }
  static constexpr const char* kSeparators[] = {",", "\r\n", " ,", ","};
  std::string bytes;
  for (std::size_t i = 0; i < texts.size(); ++i) bytes += texts[i] + kSeparators[i % 4];
  FieldReader reader(bytes);
  for (const std::string& text : texts) {
    const auto expected = static_cast<float>(std::strtod(text.c_str(), nullptr));
    ASSERT_EQ(std::bit_cast<std::uint32_t>(reader.ReadNumberField()), std::bit_cast<std::uint32_t>(expected)) << text;
  }
  EXPECT_TRUE(reader.AtEnd());
}

using testing::PieceSource;

// Everything a run of reads gives, number fields by their bits: the reads
// follow `kinds` ('n' a number, 't' a text) over and over until the data
// ends or a read fails.
std::vector<std::string> ReadAllFields(FieldReader& reader, std::string_view kinds) {
  std::vector<std::string> seen;
  for (std::size_t i = 0; !reader.AtEnd(); ++i) {
    try {
      if (kinds[i % kinds.size()] == 'n') {
        seen.push_back("n" + std::to_string(std::bit_cast<std::uint32_t>(reader.ReadNumberField())));
      } else {
        seen.push_back("t" + reader.ReadTextField());
      }
    } catch (const KorvelinError& e) {
      seen.push_back("error " + std::to_string(e.code()));
      break;
    }
  }
  return seen;
}

// A file read a window at a time gives the fields that reading all its
// bytes at once gives, wherever the window's edges and the pieces a read
// returns fall: inside a number, a quoted text, a run of blanks or line
// ends longer than the window, at an end-of-file byte.
TEST(FieldReader, ReadingAsItGoesGivesWhatReadingItAllGives) {
  std::string catalogue;
  for (int i = 0; i < 1500; ++i) {
    catalogue += std::to_string(i * 0.0137) + "," + std::to_string(-i * 0.0519) + ",4.78000020980835,\"HR " +
                 std::to_string(i) + (i % 7 == 0 ? ", A\r\nB" : "") + "\"\r\n";
  }
  const std::size_t window = FieldReader::kWindowBytes;
  struct Case {
    const char* what;
    std::string bytes;
    const char* kinds;
  };
  const std::vector<Case> kCases = {
      {"a catalogue many windows long", catalogue, "nnnt"},
      {"blanks longer than the window", std::string(3 * window, ' ') + "5," + std::string(window, ' ') + "6", "n"},
      {"line ends longer than the window", "1\r" + std::string(window + 5, '\n') + "2\n\r\n\n3", "n"},
      {"tabs and a closing quote at the edge", std::string(window - 3, '7') + "\t\t\"," + "8", "nn"},
      {"an end-of-file byte in a later window", catalogue.substr(0, 2 * window) + "\x1A" "9,9,9", "nnnt"},
      {"a field longer than 255 characters at the edge",
       std::string(window - 100, ',') + std::string(300, '4') + "E-290," + std::string(400, 'x'), "nt"},
      {"cut short inside a record", catalogue.substr(0, window + 17), "nnnt"},
  };
  for (const Case& c : kCases) {
    FieldReader whole(c.bytes);
    const std::vector<std::string> expected = ReadAllFields(whole, c.kinds);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}, window}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      PieceSource source(c.bytes, piece);
      FieldReader streamed(source);
      EXPECT_EQ(ReadAllFields(streamed, c.kinds), expected);
    }
  }
}

}  // namespace
}  // namespace korvelin
