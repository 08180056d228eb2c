/*
 * Turns the screen's colour indices into window pixels in two stages. ShownFrame compares each new
 * picture with the one before and reports the differences as bands. FrameScaler expands a band
 * through lookup tables that depend only on the window size, so SetWindow must run before Expand;
 * until then the tables are empty and Expand covers nothing.
 */
#include "platform/ScaledFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvelin::platform {

namespace {

constexpr std::size_t kPixelCount = std::size_t{kScreenWidth} * kScreenHeight;

// The source index under the centre of each of `count` target pixels that
// show `sourceCount` source pixels (a centre on the edge between two takes
// the later one).
void NearestSources(int count, int sourceCount, std::vector<int>& sources) {
  sources.resize(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // With 350 rows shown on 480, targets 0, 1, 2 and 3 give 0, 1, 1 and 2, so row 1 appears
    // twice.
    sources[static_cast<std::size_t>(i)] =
        static_cast<int>((2LL * i + 1) * sourceCount / (2LL * count));
  }
}

// Needs `sources` in ascending order, since `target` only moves forward. A source that no target
// shows gets the same entry as its successor, an empty range; the last entry ends up as
// sources.size().
template <std::size_t N>
void FirstTargets(const std::vector<int>& sources, std::array<int, N>& first) {
  std::size_t target = 0;
  for (std::size_t source = 0; source < N; ++source) {
    while (target < sources.size() && sources[target] < static_cast<int>(source)) ++target;
    first[source] = static_cast<int>(target);
  }
}

}  // namespace

PixelRect FitPicture(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // The logical picture is 4:3; whichever side is short sets the scale.
  if (3LL * width <= 4LL * height) {
    const int h = static_cast<int>(3LL * width / 4);
    return {0, (height - h) / 2, width, h};
  }
  // A 1920 x 1080 window gives a picture 1440 wide with 240 black columns on each side.
  const int w = static_cast<int>(4LL * height / 3);
  return {(width - w) / 2, 0, w, height};
}

ShownFrame::ShownFrame() : shown_(kPixelCount), next_(kPixelCount) { bands_.reserve(kScreenHeight); }

const std::vector<ShownFrame::Band>& ShownFrame::Update(const Display& display, bool blinkOn) {
  display.CopyPixels(next_.data());
  if (!blinkOn) display.HideBlinkingForegrounds(next_.data());
  bands_.clear();
  if (!known_) {
    bands_.push_back({0, kScreenHeight, 0, kScreenWidth});
    known_ = true;
  } else {
    for (int y = 0; y < kScreenHeight; ++y) {
      const std::uint8_t* now = next_.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
      const std::uint8_t* was = shown_.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
      if (std::memcmp(now, was, kScreenWidth) == 0) continue;
      // Neither scan needs a bounds check: memcmp has just found a difference in this row, and
      // both stop there at the latest.
      int left = 0;
      while (now[left] == was[left]) ++left;
      int right = kScreenWidth;
      while (now[right - 1] == was[right - 1]) --right;
      // Touching rows share one band, widened to hold both: columns [5, 9) in row 10 and [20, 30)
      // in row 11 become rows [10, 12), columns [5, 30).
      if (!bands_.empty() && bands_.back().bottom == y) {
        Band& band = bands_.back();
        band.bottom = y + 1;
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
      } else {
        bands_.push_back({y, y + 1, left, right});
      }
    }
  }
  // The old picture's buffer becomes scratch space, which the next CopyPixels overwrites.
  shown_.swap(next_);
  return bands_;
}

void FrameScaler::SetWindow(int width, int height) {
  picture_ = FitPicture(width, height);
  NearestSources(picture_.h, kScreenHeight, rowSource_);
  NearestSources(picture_.w, kScreenWidth, columnSource_);
  FirstTargets(rowSource_, firstRow_);
  FirstTargets(columnSource_, firstColumn_);
}

PixelRect FrameScaler::Expand(const std::uint8_t* shown, const ShownFrame::Band& band,
                              const std::array<std::uint32_t, 16>& colours, void* frame, int pitch) const {
  const int top = firstRow_[static_cast<std::size_t>(band.top)];
  const int bottom = firstRow_[static_cast<std::size_t>(band.bottom)];
  const int left = firstColumn_[static_cast<std::size_t>(band.left)];
  const int right = firstColumn_[static_cast<std::size_t>(band.right)];
  const PixelRect covered{picture_.x + left, picture_.y + top, right - left, bottom - top};
  // In a window smaller than the screen, a thin band may fall entirely on skipped rows or columns.
  if (covered.w <= 0 || covered.h <= 0) return {};
  auto* base = static_cast<std::uint8_t*>(frame);
  auto windowRow = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(picture_.y + y) * pitch) +
           picture_.x;
  };
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* out = windowRow(y);
    const int source = rowSource_[static_cast<std::size_t>(y)];
    // The first row is always expanded, because the row above it was not written by this call.
    if (y > top && rowSource_[static_cast<std::size_t>(y - 1)] == source) {
      // A repeated row (the stretch to 4:3): a copy of the one above.
      std::memcpy(out + left, windowRow(y - 1) + left, static_cast<std::size_t>(covered.w) * sizeof *out);
      continue;
    }
    const std::uint8_t* in = shown + static_cast<std::ptrdiff_t>(source) * kScreenWidth;
    for (int x = left; x < right; ++x) out[x] = colours[in[columnSource_[static_cast<std::size_t>(x)]] & 15];
  }
  return covered;
}

}  // namespace korvelin::platform
