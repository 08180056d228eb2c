/*
 * Checks the title logo through the pixels it leaves on a rig's display. The lettering is drawn
 * alone to test its box, colours and fill, and its command strings are tested for a shared start.
 * The whole title is then drawn at chosen clock times, and whatever differs from a picture of just
 * frames and letters counts as a star.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "../support/InProcess.h"
#include "platform/Display.h"
#include "ui/TitleLogo.h"
#include "ui/detail/LogoLetters.h"

namespace korvelin {
namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using testing::Rig;

std::vector<std::uint8_t> Pixels(const platform::Display& d) {
  std::vector<std::uint8_t> copy(std::size_t{kScreenWidth} * kScreenHeight);
  d.CopyPixels(copy.data());
  return copy;
}

// A fresh rig per call leaves the clock as the only difference between two pictures. The seconds
// count must agree with the fields: 21:07:02 is 76022.
std::vector<std::uint8_t> LogoAt(int hour, int minute, int second) {
  Rig rig;
  rig.backend.clock.hour = hour;
  rig.backend.clock.minute = minute;
  rig.backend.clock.second = second;
  rig.backend.clock.secondsSinceMidnight = hour * 3600 + minute * 60 + second;
  TitleLogo(rig.state.console);
  return Pixels(rig.display());
}

bool InLetterBox(int x, int y) { return x >= 68 && x <= 620 && y >= 135 && y <= 190; }

TEST(TitleLogo, LettersStayInTheirBoxAndEachFaceIsFilled) {
  Rig rig;
  detail::DrawLogoLetters(rig.console);
  const auto& d = rig.display();
  // Face columns of the eight letters; each must hold a good part of its fill.
  const std::array<std::array<int, 2>, 8> faces{
      {{68, 128}, {154, 204}, {230, 276}, {302, 352}, {378, 418}, {444, 482}, {508, 538}, {564, 612}}};
  std::array<int, 8> filled{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int colour = d.GetPixel(x, y);
      if (colour == 0) continue;
      ASSERT_TRUE(colour == 1 || colour == 3) << "colour " << colour << " at " << x << "," << y;
      ASSERT_TRUE(InLetterBox(x, y)) << "colour " << colour << " at " << x << "," << y;
      // The column ranges do not overlap, so a pixel counts for one letter at most; x = 140 lies
      // in a gap and counts for none.
      for (std::size_t i = 0; i < faces.size(); ++i)
        if (colour == 1 && x >= faces[i][0] && x <= faces[i][1]) ++filled[i];
    }
  }
  for (std::size_t i = 0; i < filled.size(); ++i)
    EXPECT_GT(filled[i], 300) << "letter " << i + 1 << " is hardly filled";
}

TEST(TitleLogo, LettersStartFromTheFixedPoint) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  for (const auto& commands : detail::LogoLetterCommands())
    EXPECT_EQ(commands.rfind("BM68,140 BM+", 0), 0u) << commands;
}

TEST(TitleLogo, StarsFollowTheMinuteAndKeepOffTheLettering) {
  const auto first = LogoAt(21, 7, 2);
  EXPECT_EQ(LogoAt(21, 7, 58), first) << "the same minute gives the same stars";
  EXPECT_NE(LogoAt(21, 8, 2), first) << "another minute gives other stars";

  // This picture must hold everything except the stars, frames included, or the difference below
  // would count other pixels as stars.
  Rig letters;
  letters.console.Line(0, 0, 639, 349, 15, platform::LineShape::kBox);
  letters.console.Line(2, 2, 637, 347, 15, platform::LineShape::kBox);
  detail::DrawLogoLetters(letters.console);
  const auto bare = Pixels(letters.display());
  int stars = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
      if (first[i] == bare[i]) continue;
      ++stars;
      // The star-free band spans the full width and exceeds the letter box, by 3 rows above and 8
      // below.
      ASSERT_FALSE(y >= 132 && y <= 198) << "a star at " << x << "," << y;
    }
  }
  EXPECT_GT(stars, 100);
}

}  // namespace
}  // namespace korvelin
