// The printer renderer against golden pages of small streams, and its paging.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "platform/Display.h"
#include "printing/printout/PagePng.h"
#include "printing/printout/PrinterEmulator.h"

namespace korvelin {
namespace {

using printout::PageImage;
using printout::PaperSettings;
using printout::PrinterEmulator;

const platform::Font& ConsoleFont() {
  static const platform::Font font = platform::Font::Load(platform::Font::DefaultDirectory());
  return font;
}

// A slip of paper 3 inches wide, just long enough for the streams below.
PaperSettings Slip() {
  PaperSettings paper;
  paper.widthInches = 3;
  paper.lengthInches = 1.5;
  paper.leftMarginInches = 0.1;
  paper.topMarginInches = 0.1;
  paper.printWidthInches = 2.8;
  paper.dotsPerInch = 96;
  return paper;
}

std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(KORVELIN_TEST_DATA_DIR) / "printing_data" / "printout" / (name + ".png");
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A missing reference is written as a candidate (look at it, commit it) and
// fails; a mismatch writes <name>-ACTUAL.png beside the reference and fails
// with the first differing pixel.
void ExpectGolden(const std::string& name, const PageImage& page) {
  const auto path = GoldenPath(name);
  if (!std::filesystem::exists(path)) {
    WriteBytes(path, printout::EncodePagePng(page));
    FAIL() << "no reference " << path << "; a candidate was written there";
  }
  std::ifstream in(path, std::ios::binary);
  const PageImage golden =
      printout::DecodePagePng({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  const auto actualPath = path.parent_path() / (name + "-ACTUAL.png");
  if (golden.width != page.width || golden.height != page.height) {
    WriteBytes(actualPath, printout::EncodePagePng(page));
    FAIL() << name << ": " << page.width << " x " << page.height << " instead of " << golden.width << " x "
           << golden.height << "; see " << actualPath;
  }
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.At(x, y) != golden.At(x, y)) {
        WriteBytes(actualPath, printout::EncodePagePng(page));
        FAIL() << name << ": pixel (" << x << ", " << y << ") is " << int(page.At(x, y)) << ", reference "
               << int(golden.At(x, y)) << "; see " << actualPath;
      }
    }
  }
  std::filesystem::remove(actualPath);
}

struct GoldenCase {
  const char* name;
  std::string stream;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class PrintoutGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PrintoutGolden, MatchesTheReferencePage) {
  PrinterEmulator printer(ConsoleFont(), Slip());
  printer.Feed(GetParam().stream);
  const auto pages = printer.Finish();
  ASSERT_EQ(pages.size(), 1u);
  ExpectGolden(GetParam().name, pages.front());
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PrintoutGolden,
    ::testing::Values(
        // Power-on stops every 8 columns, then stops at 5 and 12; a tab past
        // the last stop stays put.
        GoldenCase{"tabs", std::string("a\tb\tc\r\n\x1b" "D\x05\x0c\x00\r\n\tNAME\t1.5\tX\r\nDESC\tVALUE\r\n", 39)},
        // Underline on and off (binary and ASCII arguments); blanks are underlined too.
        GoldenCase{"underline", std::string("\x1b-\x01UNDER LINE\x1b-\x00 plain\r\n\x1b-1ascii\x1b-0 off\r\n", 41)},
        // Pica, condensed (SI, DC2 back), enlarged for one line (ESC SO and SO).
        GoldenCase{"pitches", "pica 0123456789\r\n\x0f" "condensed 0123456789\x12\r\n"
                              "\x1b\x0e" "BIG\r\nafter\r\n\x0e" "SO\r\n"},
        // 5/216-inch lines overlap into a continuous axis; ESC 2 restores
        // 1/6 inch; CAN drops the unprinted line; ESC CAN and ESC 146 print nothing.
        GoldenCase{"spacing", "\x1b" "3\x05\r\n      |\xdc\r\n\x1b\x18      |  O\r\n\x1b\x18      |    o\r\n"
                              "\x1b\x18      | \xfe \xf9 \xfa\r\n      \xc8\xcd\xcd\xcd\xcd\xcd\xcd\r\n"
                              "\x1b" "2gone\x18kept\r\n\x1b\x92\r\nnext\r\n"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

// Pages: FF ejects, an ejected sheet with nothing printed is left out, a
// sheet that fills up continues on the next, and nothing at all still gives
// one blank page.
TEST(Printout, PagingByFormFeedAndByLength) {
  struct Case {
    const char* what;
    std::string stream;
    std::size_t pages;
  };
  std::string longText;
  for (int k = 0; k < 12; ++k) longText += "line\r\n";  // 12 x 1/6 inch on a 1.5-inch slip
  const std::array<Case, 5> cases{{
      {"one line", "x\r\n", 1},
      {"two form feeds", "a\f\r\nb\f\r\n", 2},
      {"eject of an empty sheet", "\f\r\n\f\r\nc\f\r\n", 1},
      {"overflowing length", longText, 2},
      {"nothing printed", "\x1b" "2\r\n\f\r\n", 1},
  }};
  for (const Case& c : cases) {
    PrinterEmulator printer(ConsoleFont(), Slip());
    printer.Feed(c.stream);
    EXPECT_EQ(printer.Finish().size(), c.pages) << c.what;
  }
}

// A sequence split across two feeds acts as if it came whole.
TEST(Printout, SequencesSplitAcrossFeeds) {
  const std::string stream = std::string("\x1b-\x01under\x1b" "D\x05\x00\r\n\tx\r\n", 18);
  PrinterEmulator whole(ConsoleFont(), Slip());
  whole.Feed(stream);
  PrinterEmulator split(ConsoleFont(), Slip());
  for (char c : stream) split.Feed(std::string(1, c));
  EXPECT_EQ(whole.Finish().front().grey, split.Finish().front().grey);
}

}  // namespace
}  // namespace korvelin
