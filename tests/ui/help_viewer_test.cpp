#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "text/Error.h"
#include "ui/HelpViewer.h"

namespace korvelin {
namespace {

using testing::Rig;

std::string Numbered(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

std::string Row(const std::string& text) {
  std::string row = text;
  row.resize(80, ' ');
  return row;
}

// Runs the viewer on `text`, pressing a key at every prompt, and returns the
// screen at each prompt.
std::vector<testing::TextScreen> Pages(const std::string& text, int prompts) {
  Rig rig;
  rig.os.files["HELP3.DOC"] = text;
  rig.state.menu.helpFileName = "HELP3.DOC";
  for (int i = 0; i < prompts; ++i) rig.backend.Snap().Keys({" "});
  HelpViewer(rig.state);
  EXPECT_EQ(rig.backend.snapshots.size(), static_cast<std::size_t>(prompts))
      << "the viewer returned before taking every key";
  return rig.backend.snapshots;
}

const std::string kPrompt = Row(std::string(33, ' ') + "PRESS ANY KEY");

TEST(HelpViewer, ShowsPagesOfTwentyLinesAtMostThree) {
  struct Case {
    int lines, prompts;
    std::vector<int> firstLineOfPage;  // 0: an empty page
  };
  const std::vector<Case> cases{
      {25, 2, {1, 21}},         // a part page ends the file with one prompt
      {20, 2, {1, 0}},          // a full page is followed by an empty one
      {0, 1, {0}},              // an empty file: one empty screen
      {75, 4, {1, 21, 41, 0}},  // three pages, then the empty screen; the rest is ignored
  };
  for (const auto& c : cases) {
    const auto pages = Pages(Numbered(c.lines), c.prompts);
    ASSERT_EQ(pages.size(), c.firstLineOfPage.size()) << c.lines;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const int first = c.firstLineOfPage[p];
      const int shown = first == 0 ? 0 : std::min(20, c.lines - first + 1);
      for (int r = 1; r <= 25; ++r) {
        std::string expected = Row("");
        if (r <= shown) expected = Row("line " + std::to_string(first + r - 1));
        if (r == 23) expected = kPrompt;
        EXPECT_EQ(pages[p][r - 1], expected) << c.lines << " lines, page " << p + 1 << " row " << r;
      }
    }
  }
}

TEST(HelpViewer, OneFieldIsOneDisplayLineCutTo72) {
  const auto pages =
      Pages("  first phrase,   second phrase\r\n\"quoted, kept\"\r\n" + std::string(80, 'X') + "\r\n", 1);
  EXPECT_EQ(pages[0][0], Row("first phrase"));
  EXPECT_EQ(pages[0][1], Row("second phrase"));
  EXPECT_EQ(pages[0][2], Row("quoted, kept"));
  EXPECT_EQ(pages[0][3], Row(std::string(72, 'X')));
  EXPECT_EQ(pages[0][4], Row(""));
}

TEST(HelpViewer, AMissingFileFailsWithFileNotFound) {
  Rig rig;
  rig.state.menu.helpFileName = "HELP4.DOC";
  try {
    HelpViewer(rig.state);
    FAIL() << "no failure";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kFileNotFound);
  }
}

}  // namespace
}  // namespace korvelin
