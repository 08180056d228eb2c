#include "text/Fields.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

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
    SCOPED_TRACE(testing::PrintToString(bytes));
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
    SCOPED_TRACE(testing::PrintToString(bytes));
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
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    FieldReader reader(c.bytes);
    EXPECT_EQ(reader.ReadNumberField(), c.value);
    EXPECT_TRUE(reader.AtEnd());
  }
}

}  // namespace
}  // namespace korvelin
