#include "platform/ScaledFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvelin::platform {
namespace {

using Band = ShownFrame::Band;

// A font whose only glyph is a checkerboard, so a cell has pixels of both
// its colours.
const Font& Checkerboard() {
  static const Font font = [] {
    Font f;
    for (std::size_t y = 0; y < f.glyphs['#'].size(); ++y) f.glyphs['#'][y] = y % 2 ? 0xAA : 0x55;
    return f;
  }();
  return font;
}

// Colour i shows as pixel value 0x100 + i, so a wrong index shows.
std::array<std::uint32_t, 16> Colours() {
  std::array<std::uint32_t, 16> c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = 0x100u + static_cast<std::uint32_t>(i);
  return c;
}

constexpr std::uint32_t kUntouched = 0xDEAD;

struct Window {
  int width, height;
  std::vector<std::uint32_t> pixels;
  Window(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kUntouched) {}
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  void* data() { return pixels.data(); }
  int pitch() const { return width * 4; }
};

// The window as it should look: every pixel of the picture the colour of the
// screen pixel under its centre, computed afresh, the rest untouched.
void ExpectShows(const Window& window, const std::uint8_t* shown) {
  const PixelRect p = FitPicture(window.width, window.height);
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      std::uint32_t want = kUntouched;
      if (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h) {
        const auto sx = static_cast<int>((x - p.x + 0.5) * kScreenWidth / p.w);
        const auto sy = static_cast<int>((y - p.y + 0.5) * kScreenHeight / p.h);
        want = 0x100u + shown[sy * kScreenWidth + sx];
      }
      ASSERT_EQ(window.at(x, y), want) << "window pixel " << x << ", " << y << " of " << window.width
                                       << " x " << window.height;
    }
  }
}

TEST(ScaledFrame, ThePictureKeepsItsFourByThreeShapeCentred) {
  struct Case {
    int width, height;
    PixelRect picture;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},    // the window's first size
      {1920, 1080, {240, 0, 1440, 1080}},  // a wide display: bars left and right
      {700, 900, {0, 187, 700, 525}},    // a tall window: bars above and below
      {467, 350, {0, 0, 466, 350}},      // the smallest window
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.width, c.height), c.picture) << c.width << " x " << c.height;
  }
}

TEST(ScaledFrame, BandsHoldExactlyTheChangedRowsAndColumns) {
  Display display(Checkerboard());
  ShownFrame shown;
  EXPECT_EQ(shown.Update(display, true), (std::vector<Band>{{0, kScreenHeight, 0, kScreenWidth}}));
  EXPECT_TRUE(shown.Update(display, true).empty());

  display.PutCell(3, 10, '#', 15, 0);  // rows 28-41, columns 72-79
  display.PutCell(4, 12, '#', 15, 0);  // the rows just below: one band
  display.SetPixel(5, 300, 9);
  display.SetPixel(600, 300, 9);  // the same row: one band across both
  EXPECT_EQ(shown.Update(display, true), (std::vector<Band>{{28, 56, 72, 96}, {300, 301, 5, 601}}));

  // A change that is undone before it is shown is no change.
  display.SetPixel(0, 0, 4);
  display.SetPixel(0, 0, 0);
  EXPECT_TRUE(shown.Update(display, true).empty());

  shown.Forget();  // an exposed or resized window needs it all
  EXPECT_EQ(shown.Update(display, true), (std::vector<Band>{{0, kScreenHeight, 0, kScreenWidth}}));
}

TEST(ScaledFrame, BlinkingCellsShowTheirBackgroundInTheOffPhase) {
  Display display(Checkerboard());
  display.PutCell(2, 1, '#', 16 + 14, 1);  // blinking yellow on blue
  ShownFrame shown;
  shown.Update(display, true);
  EXPECT_EQ(shown.pixels()[14 * kScreenWidth + 1], 14);
  EXPECT_EQ(shown.Update(display, false), (std::vector<Band>{{14, 28, 0, 8}}));
  for (int y = 14; y < 28; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(shown.pixels()[y * kScreenWidth + x], 1) << x << ", " << y;
  }
  EXPECT_EQ(shown.Update(display, true), (std::vector<Band>{{14, 28, 0, 8}}));
  EXPECT_EQ(shown.pixels()[14 * kScreenWidth + 1], 14);
}

// Drawing only the bands that changed must leave the window as a whole
// redraw would, at every size: stretched, letterboxed, narrower than the
// screen (columns skipped) and wider.
TEST(ScaledFrame, ChangedBandsLeaveTheWindowAsAWholeRedrawWould) {
  const auto colours = Colours();
  for (const auto& [width, height] : {std::pair{1280, 960}, std::pair{700, 900}, std::pair{1920, 1080},
                                     std::pair{467, 350}, std::pair{1001, 751}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    Display display(Checkerboard());
    for (int r = 1; r <= kTextRows; r += 3) display.PutCell(r, r * 3, '#', static_cast<std::uint8_t>(r % 16), 2);
    ShownFrame shown;
    FrameScaler scaler;
    scaler.SetWindow(width, height);
    Window window(width, height);
    for (const Band& band : shown.Update(display, true)) {
      EXPECT_EQ(scaler.Expand(shown.pixels(), band, colours, window.data(), window.pitch()), scaler.picture());
    }
    ExpectShows(window, shown.pixels());

    // A clock tick, a line and a changed pixel in the last row and column.
    display.PutCell(12, 40, '#', 12, 0);
    display.PutCell(12, 42, '#', 11, 0);
    display.DrawLine(100, 200, 400, 230, 13);
    display.SetPixel(kScreenWidth - 1, kScreenHeight - 1, 15);
    const std::vector<Band> bands = shown.Update(display, true);
    ASSERT_GE(bands.size(), 2u);
    for (const Band& band : bands) {
      // The rectangle given for the update is exactly what was written.
      Window alone(width, height);
      const PixelRect r = scaler.Expand(shown.pixels(), band, colours, alone.data(), alone.pitch());
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          ASSERT_EQ(alone.at(x, y) != kUntouched, inside) << x << ", " << y;
        }
      }
      scaler.Expand(shown.pixels(), band, colours, window.data(), window.pitch());
    }
    ExpectShows(window, shown.pixels());
  }
}

}  // namespace
}  // namespace korvelin::platform
