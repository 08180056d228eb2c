#include "platform/Display.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace korvelin::platform {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

bool OnSurface(long long x, long long y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

bool ValidCell(int row, int column) {
  return row >= 1 && row <= kTextRows && column >= 1 && column <= kTextColumns;
}

// Pixel x of a row of two pixels a byte (the left one in the low half).
[[gnu::always_inline]] inline std::uint8_t PixelAt(const std::uint8_t* row, long long x) {
  return static_cast<std::uint8_t>((row[x >> 1] >> ((x & 1) * 4)) & 15);
}

[[gnu::always_inline]] inline void PutPixel(std::uint8_t* row, long long x, std::uint8_t colour) {
  std::uint8_t& pair = row[x >> 1];
  const int shift = static_cast<int>(x & 1) * 4;
  pair = static_cast<std::uint8_t>((pair & ~(15 << shift)) | (colour << shift));
}

// Pixels left to right through `right`, both ends included, in `colour`.
[[gnu::always_inline]] inline void FillRun(std::uint8_t* row, int left, int right, std::uint8_t colour) {
  if (left > right) return;
  if (left & 1) PutPixel(row, left++, colour);
  if ((right & 1) == 0 && left <= right) PutPixel(row, right--, colour);
  if (left < right) {
    std::memset(row + left / 2, colour * 0x11, static_cast<std::size_t>(right - left + 1) / 2);
  }
}

// For each glyph row byte, its eight pixels as a mask of 0xF halves (bit 7,
// the leftmost pixel, first in memory), so a cell row is drawn as one word.
// The word's first byte in memory is its lowest on the machines this runs
// on (x86-64 and WebAssembly alike).
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "cell rows are stored as little-endian words");
constexpr std::array<std::uint32_t, 256> kRowMasks = [] {
  std::array<std::uint32_t, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    std::uint32_t mask = 0;
    for (int x = 0; x < kCellWidth; ++x) {
      if (bits & (0x80 >> x)) mask |= std::uint32_t{0xF} << (4 * x);
    }
    masks[static_cast<std::size_t>(bits)] = mask;
  }
  return masks;
}();

constexpr std::uint32_t kEveryHalf = 0x11111111u;

// A byte of the plane as the two bytes of its pixels, left first in memory.
constexpr std::array<std::uint16_t, 256> kPairBytes = [] {
  std::array<std::uint16_t, 256> pairs{};
  for (int b = 0; b < 256; ++b) pairs[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>((b & 15) | ((b >> 4) << 8));
  return pairs;
}();

}  // namespace

Display::Display(const Font& font) : font_(font) { Clear(0); }

void Display::Clear(std::uint8_t background) {
  const auto colour = static_cast<std::uint8_t>(background & 15);
  // Start-up clears the screen several times over before anything is drawn
  // (each mode change clears too): a clear to the colour of the last clear,
  // with nothing drawn since, finds every pixel and cell as it leaves them.
  if (generation_ != clearedGeneration_ || colour != clearedColour_) {
    pixels_.fill(static_cast<std::uint8_t>(colour * 0x11));
    cells_.fill(Cell{' ', 7, colour});
    ++graphicsEpoch_;
  }
  ++generation_;
  clearedGeneration_ = generation_;
  clearedColour_ = colour;
}

void Display::PutCell(int row, int column, unsigned char character, std::uint8_t foreground,
                      std::uint8_t background) {
  if (!ValidCell(row, column)) return;
  DrawCell(row, column, character, foreground, background);
}

void Display::PutCells(int row, int column, std::string_view characters, std::uint8_t foreground,
                       std::uint8_t background) {
  for (const char c : characters) {
    if (ValidCell(row, column)) DrawCell(row, column, static_cast<unsigned char>(c), foreground, background);
    ++column;
  }
}

inline void Display::DrawCell(int row, int column, unsigned char character, std::uint8_t foreground,
                              std::uint8_t background) {
  const auto fg = static_cast<std::uint8_t>(foreground & 15);
  const auto bg = static_cast<std::uint8_t>(background & 15);
  const auto index = static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
  Cell& cell = cells_[index];
  const Cell wanted{character, static_cast<std::uint8_t>(foreground & 31), bg};
  ++generation_;
  if (cellEpoch_[index] == graphicsEpoch_ && cell.character == wanted.character &&
      cell.foreground == wanted.foreground && cell.background == wanted.background) {
    return;  // the pixels already show it
  }
  cell = wanted;
  cellEpoch_[index] = graphicsEpoch_;
  static_assert(kCellWidth / 2 == sizeof(std::uint32_t));
  const std::uint32_t fgHalves = fg * kEveryHalf;
  const std::uint32_t bgHalves = bg * kEveryHalf;
  const auto& glyph = font_.glyphs[character];
  std::uint8_t* line = &pixels_[static_cast<std::size_t>((row - 1) * kCellHeight) * kRowBytes +
                                static_cast<std::size_t>((column - 1) * kCellWidth / 2)];
  for (int y = 0; y < kCellHeight; ++y, line += kRowBytes) {
    const std::uint32_t mask = kRowMasks[glyph[static_cast<std::size_t>(y)]];
    const std::uint32_t pixels = (fgHalves & mask) | (bgHalves & ~mask);
    std::memcpy(line, &pixels, sizeof pixels);
  }
}

const Cell& Display::CellAt(int row, int column) const {
  static const Cell kOutside{};
  if (!ValidCell(row, column)) return kOutside;
  return cells_[static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1))];
}

void Display::SetPixel(int x, int y, std::uint8_t colour) {
  if (!OnSurface(x, y)) return;
  PutPixel(&pixels_[static_cast<std::size_t>(y) * kRowBytes], x, static_cast<std::uint8_t>(colour & 15));
  GraphicsDrawn();
}

std::uint8_t Display::GetPixel(int x, int y) const {
  if (!OnSurface(x, y)) return 0;
  return PixelAt(&pixels_[static_cast<std::size_t>(y) * kRowBytes], x);
}

void Display::CopyPixelRow(int y, std::uint8_t* out) const {
  const std::uint8_t* pairs = &pixels_[static_cast<std::size_t>(y) * kRowBytes];
  for (std::size_t i = 0; i < kRowBytes; ++i, out += 2) {
    const std::uint16_t two = kPairBytes[pairs[i]];
    std::memcpy(out, &two, sizeof two);
  }
}

void Display::CopyPixels(std::uint8_t* out) const {
  for (int y = 0; y < kScreenHeight; ++y) CopyPixelRow(y, out + static_cast<std::ptrdiff_t>(y) * kScreenWidth);
}

// Bresenham's line in closed form: at step k along the major axis the minor
// offset is k * minor / major rounded half up, which is exactly what the
// incremental error term produces. The closed form lets the walk start and
// stop at the steps where the line crosses the surface, so a line from far
// off-screen costs no more than one across it.
void Display::DrawLine(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const auto c = static_cast<std::uint8_t>(colour & 15);
  // Boxes and frames are mostly level and upright lines: the same pixels,
  // set a row or a column at a time.
  if (y1 == y2) {
    if (y1 >= 0 && y1 < kScreenHeight) {
      FillRun(&pixels_[static_cast<std::size_t>(y1) * kRowBytes], std::max(std::min(x1, x2), 0),
              std::min(std::max(x1, x2), kScreenWidth - 1), c);
    }
    GraphicsDrawn();
    return;
  }
  if (x1 == x2) {
    if (x1 >= 0 && x1 < kScreenWidth) {
      const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
      for (int y = std::max(std::min(y1, y2), 0); y <= bottom; ++y) {
        PutPixel(&pixels_[static_cast<std::size_t>(y) * kRowBytes], x1, c);
      }
    }
    GraphicsDrawn();
    return;
  }
  const long long dx = std::llabs(static_cast<long long>(x2) - x1);
  const long long dy = std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const long long major = xMajor ? dx : dy;
  const long long minor = xMajor ? dy : dx;
  const long long majorStart = xMajor ? x1 : y1;
  const long long minorStart = xMajor ? y1 : x1;
  const int majorStep = xMajor ? sx : sy;
  const int minorStep = xMajor ? sy : sx;
  const long long majorLimit = xMajor ? kScreenWidth : kScreenHeight;
  const long long minorLimit = xMajor ? kScreenHeight : kScreenWidth;

  // The minor offset at step k as a quotient and remainder of
  // (2 k minor + major) / (2 major): computed once where the walk starts,
  // then carried from step to step (each step adds 2 minor, at most one
  // more 2 major), which gives the same offsets without a division per pixel.
  struct MinorOffset {
    long long offset = 0;
    long long remainder = 0;
  };
  auto minorAt = [&](long long k) {
    if (major == 0) return MinorOffset{};
    // 128 bits: k * minor can exceed 64 bits for lines between far-apart ints.
    const __int128 twice = static_cast<__int128>(2) * k * minor + major;
    const __int128 twiceMajor = static_cast<__int128>(2) * major;
    return MinorOffset{static_cast<long long>(twice / twiceMajor), static_cast<long long>(twice % twiceMajor)};
  };
  // Steps whose major coordinate lies in [0, majorLimit).
  long long kLow = 0;
  long long kHigh = major;
  {
    const long long a = majorStep > 0 ? -majorStart : majorStart - (majorLimit - 1);
    const long long b = majorStep > 0 ? majorLimit - 1 - majorStart : majorStart;
    kLow = std::max(kLow, a);
    kHigh = std::min(kHigh, b);
  }
  // Narrow further to the steps whose minor coordinate can be on the surface
  // (one step of slack each side; SetPixel clips the rest exactly).
  if (minor > 0 && kLow <= kHigh) {
    const double perStep = static_cast<double>(minor) / static_cast<double>(major);
    const double enter = minorStep > 0 ? -static_cast<double>(minorStart)
                                       : static_cast<double>(minorStart - (minorLimit - 1));
    const double leave = minorStep > 0 ? static_cast<double>(minorLimit - 1 - minorStart)
                                       : static_cast<double>(minorStart);
    const double kEnter = std::floor((enter - 1) / perStep) - 1;
    const double kLeave = std::ceil((leave + 1) / perStep) + 1;
    if (kEnter > static_cast<double>(kLow)) kLow = static_cast<long long>(std::min(kEnter, 4e18));
    if (kLeave < static_cast<double>(kHigh)) kHigh = static_cast<long long>(std::max(kLeave, -4e18));
  } else if (minor == 0 && (minorStart < 0 || minorStart >= minorLimit)) {
    kHigh = kLow - 1;
  }
  MinorOffset at = minorAt(kLow);
  const long long twiceMinor = 2 * minor;
  const long long twiceMajor = 2 * major;
  for (long long k = kLow; k <= kHigh; ++k) {
    const long long m = majorStart + majorStep * k;
    const long long n = minorStart + minorStep * at.offset;
    const long long x = xMajor ? m : n;
    const long long y = xMajor ? n : m;
    if (OnSurface(x, y)) PutPixel(&pixels_[static_cast<std::size_t>(y) * kRowBytes], x, c);
    at.remainder += twiceMinor;
    if (major != 0 && at.remainder >= twiceMajor) {
      at.remainder -= twiceMajor;
      ++at.offset;
    }
  }
  GraphicsDrawn();
}

void Display::DrawBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  DrawLine(x1, y1, x2, y1, colour);
  DrawLine(x2, y1, x2, y2, colour);
  DrawLine(x2, y2, x1, y2, colour);
  DrawLine(x1, y2, x1, y1, colour);
}

void Display::FillBox(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const auto c = static_cast<std::uint8_t>(colour & 15);
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) FillRun(&pixels_[static_cast<std::size_t>(y) * kRowBytes], left, right, c);
  GraphicsDrawn();
}

// Midpoint ellipse (decision values scaled by 4 to stay in integers). Each
// computed point is plotted in all four quadrants, so the outline is exactly
// symmetric about both axes through the centre. Radii beyond kMaxRadius (a
// thousand times the screen) are not drawn, so the walk stays short; the
// decision value needs 128 bits at that size.
void Display::DrawEllipse(int cx, int cy, int rx, int ry, std::uint8_t colour) {
  constexpr long long kMaxRadius = 1 << 20;
  const long long a = std::llabs(rx);
  const long long b = std::llabs(ry);
  if (a > kMaxRadius || b > kMaxRadius) return;
  const auto c = static_cast<std::uint8_t>(colour & 15);
  // Entirely off the surface: nothing to do.
  if (cx + a < 0 || cx - a >= kScreenWidth || cy + b < 0 || cy - b >= kScreenHeight) return;
  auto plot = [&](long long x, long long y) {
    if (OnSurface(x, y)) PutPixel(&pixels_[static_cast<std::size_t>(y) * kRowBytes], x, c);
  };
  auto plot4 = [&](long long x, long long y) {
    plot(cx + x, cy + y);
    plot(cx - x, cy + y);
    plot(cx + x, cy - y);
    plot(cx - x, cy - y);
  };
  if (a == 0 || b == 0) {
    for (long long x = 0; x <= a; ++x) plot4(x, 0);
    for (long long y = 0; y <= b; ++y) plot4(0, y);
    GraphicsDrawn();
    return;
  }
  const long long a2 = a * a;
  const long long b2 = b * b;
  long long x = 0;
  long long y = b;
  long long px = 0;           // 2 b^2 x
  long long py = 2 * a2 * y;  // 2 a^2 y
  plot4(x, y);
  // Region 1: slope above -1, step in x.
  __int128 p = static_cast<__int128>(4) * b2 - static_cast<__int128>(4) * a2 * b + a2;
  while (px < py) {
    ++x;
    px += 2 * b2;
    if (p < 0) {
      p += static_cast<__int128>(4) * (b2 + px);
    } else {
      --y;
      py -= 2 * a2;
      p += static_cast<__int128>(4) * (b2 + px - py);
    }
    plot4(x, y);
  }
  // Region 2: step in y down to the axis.
  p = static_cast<__int128>(b2) * (4 * x * x + 4 * x + 1) +
      static_cast<__int128>(4) * a2 * (y - 1) * (y - 1) - static_cast<__int128>(4) * a2 * b2;
  while (y > 0) {
    --y;
    py -= 2 * a2;
    if (p > 0) {
      p += static_cast<__int128>(4) * (a2 - py);
    } else {
      ++x;
      px += 2 * b2;
      p += static_cast<__int128>(4) * (a2 - py + px);
    }
    plot4(x, y);
  }
  GraphicsDrawn();
}

namespace {

// The pixels a fill stops at (the border colour or the fill colour itself),
// sixteen at a time: bit 3 of each half byte of the mask is set where the
// pixel of `word` there is one of the two. Exact for every pixel (no carry
// crosses from one half byte to the next), so the first and the last stop
// in a word can both be read off it.
struct FillStops {
  std::uint64_t border, fill;  // the colours in every half byte

  static std::uint64_t ZeroHalves(std::uint64_t v) {
    constexpr std::uint64_t kLow3 = 0x7777777777777777ull;
    return ~(((v & kLow3) + kLow3) | v | kLow3);
  }
  std::uint64_t In(std::uint64_t word) const { return ZeroHalves(word ^ border) | ZeroHalves(word ^ fill); }
  bool At(std::uint8_t v) const { return v == (border & 15) || v == (fill & 15); }
};

constexpr std::uint64_t kHalfHighBits = 0x8888888888888888ull;

// The sixteen pixels from x (even) on.
[[gnu::always_inline]] inline std::uint64_t WordAt(const std::uint8_t* row, int x) {
  std::uint64_t w = 0;
  std::memcpy(&w, row + x / 2, sizeof w);
  return w;
}

// The first x from `x` up to `last` whose pixel stops the fill, or last + 1.
[[gnu::always_inline]] inline int NextStop(const std::uint8_t* row, int x, int last, const FillStops& stops) {
  if ((x & 1) && x <= last) {
    if (stops.At(PixelAt(row, x))) return x;
    ++x;
  }
  for (; x + 15 <= last; x += 16) {
    if (const std::uint64_t m = stops.In(WordAt(row, x))) return x + std::countr_zero(m) / 4;
  }
  for (; x <= last && !stops.At(PixelAt(row, x)); ++x) {
  }
  return x;
}

// The first x from `x` up to `last` whose pixel does not stop it, or last + 1.
[[gnu::always_inline]] inline int NextFillable(const std::uint8_t* row, int x, int last, const FillStops& stops) {
  if ((x & 1) && x <= last) {
    if (!stops.At(PixelAt(row, x))) return x;
    ++x;
  }
  for (; x + 15 <= last; x += 16) {
    if (const std::uint64_t m = ~stops.In(WordAt(row, x)) & kHalfHighBits) return x + std::countr_zero(m) / 4;
  }
  for (; x <= last && stops.At(PixelAt(row, x)); ++x) {
  }
  return x;
}

// The last x from `x` down to `first` whose pixel stops the fill, or
// first - 1.
[[gnu::always_inline]] inline int PreviousStop(const std::uint8_t* row, int x, int first, const FillStops& stops) {
  if ((x & 1) == 0 && x >= first) {
    if (stops.At(PixelAt(row, x))) return x;
    --x;
  }
  for (; x - 15 >= first; x -= 16) {
    if (const std::uint64_t m = stops.In(WordAt(row, x - 15))) return x - 15 + (63 - std::countl_zero(m)) / 4;
  }
  for (; x >= first && !stops.At(PixelAt(row, x)); --x) {
  }
  return x;
}

}  // namespace

// Scanline fill with an explicit stack of seeds: each pixel is filled once
// and every filled pixel takes the fill colour, so the fill always ends,
// even when fill and border are the same colour. What it fills is the
// 4-connected region of the seed, whatever order the seeds are taken in.
// The rows are searched sixteen pixels at a time: the title logo and the plot
// frame fill a good part of the screen at every start.
void Display::FloodFill(int x, int y, std::uint8_t fill, std::uint8_t border) {
  const auto f = static_cast<std::uint8_t>(fill & 15);
  const auto b = static_cast<std::uint8_t>(border & 15);
  constexpr std::uint64_t kEveryHalfByte = 0x1111111111111111ull;
  const FillStops stops{b * kEveryHalfByte, f * kEveryHalfByte};
  std::uint8_t* const surface = pixels_.data();
  auto rowAt = [surface](int py) { return surface + static_cast<std::ptrdiff_t>(py) * static_cast<std::ptrdiff_t>(kRowBytes); };
  if (!OnSurface(x, y) || stops.At(PixelAt(rowAt(y), x))) return;
  std::vector<std::pair<int, int>> seeds;
  seeds.reserve(1024);
  seeds.emplace_back(x, y);
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    std::uint8_t* const row = rowAt(sy);
    if (stops.At(PixelAt(row, sx))) continue;
    const int left = PreviousStop(row, sx, 0, stops) + 1;
    const int right = NextStop(row, sx, kScreenWidth - 1, stops) - 1;
    FillRun(row, left, right, f);
    // One seed per run of fillable pixels in the rows above and below.
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      const std::uint8_t* const next = rowAt(ny);
      for (int px = NextFillable(next, left, right, stops); px <= right;
           px = NextFillable(next, NextStop(next, px, right, stops), right, stops)) {
        seeds.emplace_back(px, ny);
      }
    }
  }
  GraphicsDrawn();
}

bool Display::AnyBlinkingCell() const {
  return std::any_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.foreground >= 16; });
}

void Display::HideBlinkingForegrounds(std::uint8_t* pixels) const {
  if (!AnyBlinkingCell()) return;
  for (int r = 1; r <= kTextRows; ++r) {
    for (int c = 1; c <= kTextColumns; ++c) {
      const Cell& cell = CellAt(r, c);
      if (cell.foreground < 16) continue;
      const std::uint8_t fg = cell.foreground & 15;
      const std::uint8_t bg = cell.background & 15;
      for (int y = (r - 1) * kCellHeight; y < r * kCellHeight; ++y) {
        std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
        for (int x = (c - 1) * kCellWidth; x < c * kCellWidth; ++x) {
          if (row[x] == fg) row[x] = bg;
        }
      }
    }
  }
}

}  // namespace korvelin::platform
