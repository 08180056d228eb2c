// Whole screens against reference images: each screen that a user meets is
// reached through the scripted runner at a fixed clock and compared pixel by
// pixel with tests/screens_data/NAME.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "../support/GoldenScreen.h"
#include "../support/ScriptRun.h"

namespace korvelin {
namespace {

namespace fs = std::filesystem;
using testing::DataFile;
using testing::FixtureFile;
using testing::IndexedImage;
using testing::MatchesGolden;
using testing::RunScript;

fs::path Reference(const std::string& name) {
  return fs::path(KORVELIN_TEST_DATA_DIR) / "screens_data" / (name + ".png");
}

// Small hand-written catalogues only, so that regenerating the bundled data
// never moves a reference: ASTRO.DAT is what start-up loads, SKY.DAT and
// ATLAS.DAT are recalled for the plot window and the atlas.
std::vector<FixtureFile> Files() {
  return {DataFile("shell_data", "ASTRO.DAT"), DataFile("plotter_data", "SKY.DAT"),
          DataFile("atlas_data", "ATLAS.DAT"), DataFile("shell_data", "HELP25.DOC", "HELP1.DOC")};
}

// The clock stands still between polls only in virtual time, so every dump
// is taken as soon as its screen is drawn, before a ticking clock moves on.
const std::string kClock = "clock 2026-03-14 21:07:30\n";
const std::string kMainMenu = kClock + "keys {ESC}{ESC}\nuntil Q U I T [F9] 10\n";
// CLEAR, RECALL of `file`, then the PLOTTER menu.
std::string Recalled(const std::string& file) {
  return kMainMenu + "keys {F2}{F6}{ESC}{F3}{F2}" + file + "{ENTER}{ESC}{F4}\nuntil R E T U R N <ESC> 10\n";
}
const std::string kPlotWindow = Recalled("SKY.DAT") + "keys {F3}\nuntil [PRESS E TO EXPLAIN] 10\n";

struct GoldenCase {
  const char* name;
  std::string script;  // ends on the screen to compare
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

const std::vector<GoldenCase> kScreens{
    {"title", kClock},
    {"main_menu", kMainMenu},
    {"editor_menu", kMainMenu + "keys {F2}\nuntil R E T U R N <ESC> 10\n"},
    {"filer_menu", kMainMenu + "keys {F3}\nuntil R E T U R N <ESC> 10\n"},
    {"plotter_menu", kMainMenu + "keys {F4}\nuntil R E T U R N <ESC> 10\n"},
    {"solar_menu", kMainMenu + "keys {F6}{ENTER}\nuntil Q U I T <ESC> 10\n"},
    // Every question up to the library one, each answered by its current value.
    {"observer_form", kMainMenu + "keys {F5}N{ENTER}" + [] {
                        std::string enters;
                        for (int i = 0; i < 12; ++i) enters += "{ENTER}";
                        return enters;
                      }() + "\nuntil library in ? 10\n"},
    {"plot_window", kPlotWindow},
    {"key_help", kPlotWindow + "keys E\nuntil P R E S S   A N Y   K E Y 10\n"},
    {"atlas", Recalled("ATLAS.DAT") + "keys {F4}\nuntil PRESS E TO EXPLAIN 10\n"},
    {"error_message", kMainMenu + "keys {F3}{F2}NOFILE{ENTER}\nuntil F I L E    N O T    F O U N D 10\n"},
    {"help_page", kMainMenu + "keys {F1}\nuntil PRESS ANY KEY 10\n"},
};

class GoldenScreens : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenScreens, MatchTheReferenceEveryPixel) {
  const auto& c = GetParam();
  const auto r = RunScript(c.script + "raw frame.raw\npng frame.png\nquit\n", Files());
  ASSERT_EQ(r.exitStatus, 0) << r.err << r.out;
  EXPECT_TRUE(MatchesGolden(Reference(c.name), testing::FrameOf(r, "frame.raw", "frame.png")));
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison itself, on a copy of one reference in a scratch folder: one
// changed pixel fails with its place and leaves the frame as -ACTUAL; a
// matching frame passes and clears a stale -ACTUAL; a missing reference
// gets the frame as its candidate and fails.
TEST(GoldenComparison, OnePixelFailsWithAnActualFileAndAMissingReferenceGetsACandidate) {
  // A run that regenerates the references must not turn these failures into passes.
  const char* update = std::getenv("KORVELIN_UPDATE_GOLDEN");
  const std::string saved = update ? update : "";
  unsetenv("KORVELIN_UPDATE_GOLDEN");
  struct Restore {
    const char* value;
    std::string saved;
    ~Restore() {
      if (value) setenv("KORVELIN_UPDATE_GOLDEN", saved.c_str(), 1);
    }
  } restore{update, saved};

  std::string pattern = (fs::temp_directory_path() / "korvelin-golden-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const testing::RunDirectory scratch{fs::path(pattern)};
  const fs::path reference = scratch.path / "main_menu.png", actual = scratch.path / "main_menu-ACTUAL.png";
  fs::copy_file(Reference("main_menu"), reference);
  const IndexedImage golden = testing::DecodeIndexedPng(testing::ReadBytes(reference));
  ASSERT_EQ(golden.pixels.size(), 224000u);

  IndexedImage changed = golden;
  const int x = 321, y = 174;
  auto& pixel = changed.pixels[static_cast<std::size_t>(y) * 640 + x];
  const int was = static_cast<unsigned char>(pixel);
  pixel = static_cast<char>(was == 15 ? 14 : was + 1);
  const auto failed = MatchesGolden(reference, changed);
  EXPECT_FALSE(failed);
  EXPECT_NE(std::string(failed.message())
                .find("first differing pixel (321, 174) is " + std::to_string(static_cast<unsigned char>(pixel)) +
                      ", reference " + std::to_string(was) + "; 1 pixels differ"),
            std::string::npos)
      << failed.message();
  ASSERT_TRUE(fs::exists(actual));
  EXPECT_EQ(testing::DecodeIndexedPng(testing::ReadBytes(actual)).pixels, changed.pixels);

  EXPECT_TRUE(MatchesGolden(reference, golden));
  EXPECT_FALSE(fs::exists(actual)) << "a matching frame leaves no -ACTUAL file";

  const fs::path missing = scratch.path / "new_screen.png";
  const auto candidate = MatchesGolden(missing, changed);
  EXPECT_FALSE(candidate);
  EXPECT_NE(std::string(candidate.message()).find("a candidate was written"), std::string::npos);
  ASSERT_TRUE(fs::exists(missing));
  EXPECT_EQ(testing::DecodeIndexedPng(testing::ReadBytes(missing)).pixels, changed.pixels);
}

}  // namespace
}  // namespace korvelin
