// The screen as the window shows it: the picture of the moment (blinking
// text in its current phase), what changed in it since it was last shown,
// and its nearest-neighbour expansion to the window's pixels in the 4:3
// shape of the original monitor. No SDL here, so it can be tested alone.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Display.h"

namespace korvelin::platform {

// A rectangle in pixels: left, top, width, height.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the picture goes in a window of `width` x `height` pixels: as large
// as fits in the 4:3 shape, centred, the rest left black.
PixelRect FitPicture(int width, int height);

// The screen pixels as last shown, and the bands of rows that differ from
// them in the next picture. A band is whole screen rows [top, bottom) and the
// columns [left, right) that hold every change in them.
class ShownFrame {
 public:
  struct Band {
    int top = 0, bottom = 0, left = 0, right = 0;
    friend bool operator==(const Band&, const Band&) = default;
  };

  ShownFrame();

  // Takes the display's picture, blinking cells in the off phase showing only
  // their background, as the one shown, and returns the bands that changed.
  // After Forget, or on the first call, the whole screen is one band.
  const std::vector<Band>& Update(const Display& display, bool blinkOn);
  void Forget() { known_ = false; }

  const std::uint8_t* pixels() const { return shown_.data(); }  // row by row, colours 0-15

 private:
  std::vector<std::uint8_t> shown_, next_;
  std::vector<Band> bands_;
  bool known_ = false;
};

// Expands screen pixels into a window-sized frame of 32-bit pixels: each
// window pixel of the picture takes the colour of the screen pixel under its
// centre, so pixels stay sharp at any size (the stretch to 4:3 repeats some
// rows and columns, and a window narrower than the screen skips some).
class FrameScaler {
 public:
  // The window's size in pixels; the picture's place follows from it.
  void SetWindow(int width, int height);
  const PixelRect& picture() const { return picture_; }

  // Writes the window pixels that show the band of `shown` (screen pixels,
  // colours 0-15) into `frame` (pitch in bytes), in `colours` (the pixel
  // value of each colour), and returns the window rectangle they cover.
  PixelRect Expand(const std::uint8_t* shown, const ShownFrame::Band& band,
                   const std::array<std::uint32_t, 16>& colours, void* frame, int pitch) const;

 private:
  PixelRect picture_;
  // The screen row and column under each window row and column of the picture.
  std::vector<int> rowSource_, columnSource_;
  // The first window row and column (of the picture) showing each screen row
  // and column; one more entry holds the picture's height or width.
  std::array<int, kScreenHeight + 1> firstRow_{};
  std::array<int, kScreenWidth + 1> firstColumn_{};
};

}  // namespace korvelin::platform
