#include "platform/Display.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeDevices.h"

namespace korvelin::platform {
namespace {

bool EmptyGlyph(const std::array<std::uint8_t, kCellHeight>& g) {
  for (const auto row : g) {
    if (row != 0) return false;
  }
  return true;
}

// The font is read once; every test that needs pixels uses it.
const Font& TheFont() {
  static const Font font = Font::Load(Font::DefaultDirectory());
  return font;
}

using testing::PixelSet;
using testing::PixelsOf;

TEST(Font, CodePage437GlyphsFromTheConsoleFonts) {
  const Font& font = TheFont();
  for (const int code : {26, 248, 219, 65, 0x9B, 0x9D, 0xAF}) {
    EXPECT_FALSE(EmptyGlyph(font.glyphs[static_cast<std::size_t>(code)])) << "code " << code;
  }
  EXPECT_TRUE(EmptyGlyph(font.glyphs[' ']));
  for (const auto row : font.glyphs[219]) EXPECT_EQ(row, 0xFF);  // full block
  const Font cp865 = Font::LoadPsf(Font::DefaultDirectory() + "/cp865-8x14.psf.gz");
  EXPECT_NE(font.glyphs[0x9B], cp865.glyphs[0x9B]);
  EXPECT_NE(font.glyphs[0x9D], cp865.glyphs[0x9D]);
  EXPECT_NE(font.glyphs[0xAF], cp865.glyphs[0xAF]);
  EXPECT_EQ(font.glyphs[0x9C], cp865.glyphs[0x9C]);  // the pound sign is shared
}

TEST(Font, MissingOrMalformedFilesNameTheFileAndThePackage) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvelin-font-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto messageOf = [](const std::string& directory) {
    try {
      Font::Load(directory);
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  const std::string missing = messageOf(dir.string());
  EXPECT_NE(missing.find("cp865-8x14.psf.gz"), std::string::npos) << missing;
  EXPECT_NE(missing.find("console-data"), std::string::npos) << missing;

  std::ofstream(dir / "cp865-8x14.psf.gz") << "not a font";
  const std::string malformed = messageOf(dir.string());
  EXPECT_NE(malformed.find("not a PSF1 font"), std::string::npos) << malformed;

  // A PSF1 header promising 256 glyphs with only a few bytes behind it.
  {
    gzFile f = gzopen((dir / "cp865-8x14.psf.gz").c_str(), "wb");
    const unsigned char header[] = {0x36, 0x04, 0x00, 14, 1, 2, 3};
    gzwrite(f, header, sizeof header);
    gzclose(f);
  }
  const std::string truncated = messageOf(dir.string());
  EXPECT_NE(truncated.find("truncated"), std::string::npos) << truncated;
  std::filesystem::remove_all(dir);
}

// The fonts are read as zlib's gzread reads them: a file that is not gzip
// data as it is, members one after another joined, what follows the last
// member left alone.
TEST(Font, GzipMembersAndPlainFilesReadAsGzreadReadsThem) {
  const std::string source = Font::DefaultDirectory() + "/cp865-8x14.psf.gz";
  std::string whole;
  {
    gzFile f = gzopen(source.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[4096];
    int n = 0;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) whole.append(buffer, static_cast<std::size_t>(n));
    gzclose(f);
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvelin-font-read-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "cp865-8x14.psf.gz").string();
  auto gzipped = [](const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size())) + 32;
    std::string out(size, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
  };
  const Font expected = Font::LoadPsf(source);
  const std::size_t half = whole.size() / 2;
  for (const std::string& file : {whole, gzipped(whole) + "trailing bytes",
                                  gzipped(whole.substr(0, half)) + gzipped(whole.substr(half))}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    EXPECT_EQ(Font::LoadPsf(path).glyphs, expected.glyphs) << file.size();
  }
  // Cut short inside the compressed data: not readable.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << gzipped(whole).substr(0, 200);
  try {
    Font::LoadPsf(path);
    ADD_FAILURE() << "a cut gzip file was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("not readable gzip data"), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

TEST(Display, CellsDrawGlyphsAndRememberBlinkingColours) {
  Display d(TheFont());
  d.Clear(1);
  EXPECT_EQ(d.GetPixel(0, 0), 1);
  EXPECT_EQ(d.CellAt(25, 80).character, ' ');
  EXPECT_EQ(d.CellAt(25, 80).background, 1);
  EXPECT_FALSE(d.AnyBlinkingCell());

  const auto before = d.generation();
  d.PutCell(2, 3, 219, 30, 4);  // full block, blinking yellow on red
  EXPECT_GT(d.generation(), before);
  EXPECT_EQ(d.CellAt(2, 3).character, 219);
  EXPECT_EQ(d.CellAt(2, 3).foreground, 30);
  EXPECT_EQ(d.CellAt(2, 3).background, 4);
  EXPECT_TRUE(d.AnyBlinkingCell());
  for (int y = 14; y < 28; ++y) {
    for (int x = 16; x < 24; ++x) ASSERT_EQ(d.GetPixel(x, y), 14) << x << "," << y;
  }
  EXPECT_EQ(d.GetPixel(15, 14), 1);
  EXPECT_EQ(d.GetPixel(24, 14), 1);

  d.PutCell(2, 3, ' ', 7, 4);  // a blank shows only background
  for (int y = 14; y < 28; ++y) {
    for (int x = 16; x < 24; ++x) ASSERT_EQ(d.GetPixel(x, y), 4);
  }
  // Outside the grid nothing happens and reads give a blank.
  d.PutCell(0, 1, 'X', 7, 0);
  d.PutCell(26, 1, 'X', 7, 0);
  d.PutCell(1, 81, 'X', 7, 0);
  EXPECT_EQ(d.CellAt(0, 0).character, ' ');
  EXPECT_FALSE(d.AnyBlinkingCell());
}

// A clear right after a clear to the same colour may skip the work; after
// any drawing, of a cell, a pixel, a line, a fill, it never does.
TEST(Display, EveryClearAfterDrawingBlanksTheWholeScreen) {
  const std::array<void (*)(Display&), 5> draws{{
      [](Display& d) { d.PutCell(25, 80, 'X', 15, 2); },
      [](Display& d) { d.SetPixel(639, 349, 15); },
      [](Display& d) { d.DrawLine(0, 0, 639, 349, 15); },
      [](Display& d) { d.FillBox(10, 10, 20, 20, 15); },
      [](Display& d) { d.FloodFill(5, 5, 15, 9); },
  }};
  for (std::size_t k = 0; k < draws.size(); ++k) {
    Display d(TheFont());
    d.Clear(3);
    d.Clear(3);
    draws[k](d);
    const auto before = d.generation();
    d.Clear(3);
    EXPECT_GT(d.generation(), before) << k;
    EXPECT_TRUE(PixelsOf(d, 15).empty()) << k;
    EXPECT_EQ(PixelsOf(d, 3).size(), std::size_t{640} * 350) << k;
    EXPECT_EQ(d.CellAt(25, 80).character, ' ') << k;
    EXPECT_EQ(d.CellAt(25, 80).background, 3) << k;
  }
}

// A cell written again as it stands is not drawn again; whatever changed its
// pixels in between (any drawing, a clear, another character or colour in
// the cell) must still bring its glyph back whole.
TEST(Display, ACellWrittenAgainShowsItsGlyphWhateverWasDrawnOverIt) {
  const Font& font = TheFont();
  // Cell (2, 3) covers pixels 16-23 by 14-27.
  auto showsGlyph = [&](const Display& d, unsigned char character, int fg, int bg) {
    const auto& glyph = font.glyphs[character];
    for (int y = 0; y < kCellHeight; ++y) {
      for (int x = 0; x < kCellWidth; ++x) {
        const bool set = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
        if (d.GetPixel(16 + x, 14 + y) != (set ? fg & 15 : bg)) return false;
      }
    }
    return true;
  };
  const struct {
    const char* label;
    std::function<void(Display&)> between;
  } cases[] = {
      {"nothing", [](Display&) {}},
      {"a pixel", [](Display& d) { d.SetPixel(19, 20, 2); }},
      {"a line", [](Display& d) { d.DrawLine(0, 21, 639, 21, 2); }},
      {"a box", [](Display& d) { d.DrawBox(18, 16, 21, 25, 2); }},
      {"a filled box", [](Display& d) { d.FillBox(10, 10, 30, 30, 2); }},
      {"an ellipse", [](Display& d) { d.DrawEllipse(20, 20, 3, 5, 2); }},
      {"a fill", [](Display& d) { d.FloodFill(0, 0, 2, 9); }},
      {"a clear", [](Display& d) { d.Clear(4); }},
      {"another character", [](Display& d) { d.PutCell(2, 3, 'B', 14, 4); }},
      {"another foreground", [](Display& d) { d.PutCell(2, 3, 'A', 13, 4); }},
      {"blinking", [](Display& d) { d.PutCell(2, 3, 'A', 30, 4); }},
      {"another background", [](Display& d) { d.PutCell(2, 3, 'A', 14, 1); }},
      {"a neighbour", [](Display& d) { d.PutCell(2, 4, 219, 2, 2); }},
  };
  for (const auto& c : cases) {
    Display d(font);
    d.Clear(4);
    d.PutCell(2, 3, 'A', 14, 4);
    c.between(d);
    const auto before = d.generation();
    d.PutCell(2, 3, 'A', 14, 4);
    EXPECT_TRUE(showsGlyph(d, 'A', 14, 4)) << c.label;
    EXPECT_EQ(d.CellAt(2, 3).foreground, 14) << c.label;
    // Every write still counts as a change for the backends.
    EXPECT_GT(d.generation(), before) << c.label;
  }
}

TEST(Display, PixelsOutsideAreIgnored) {
  Display d(TheFont());
  for (const auto& [x, y] : std::array<std::pair<int, int>, 4>{{{-1, 0}, {640, 0}, {0, -1}, {0, 350}}}) {
    d.SetPixel(x, y, 15);
    EXPECT_EQ(d.GetPixel(x, y), 0);
  }
  EXPECT_TRUE(PixelsOf(d, 15).empty());
  d.SetPixel(639, 349, 15);
  EXPECT_EQ(d.GetPixel(639, 349), 15);
}

// Lines in all eight octants against the straightforward error-term walk.
PixelSet ReferenceLine(int x1, int y1, int x2, int y2) {
  PixelSet set;
  const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const int n = std::max(dx, dy);
  for (int k = 0; k <= n; ++k) {
    // Minor offset k*minor/major rounded half up.
    if (dx >= dy) {
      const int off = n == 0 ? 0 : (2 * k * dy + n) / (2 * n);
      set.emplace(x1 + sx * k, y1 + sy * off);
    } else {
      const int off = (2 * k * dx + n) / (2 * n);
      set.emplace(x1 + sx * off, y1 + sy * k);
    }
  }
  return set;
}

TEST(Display, LinesInEveryOctantAreConnectedAndHitBothEnds) {
  const std::array<std::pair<int, int>, 9> ends{{{30, 7}, {7, 30}, {-7, 30}, {-30, 7}, {-30, -7},
                                                 {-7, -30}, {7, -30}, {30, -7}, {0, 0}}};
  for (const auto& [dx, dy] : ends) {
    Display d(TheFont());
    d.DrawLine(100, 100, 100 + dx, 100 + dy, 12);
    const PixelSet drawn = PixelsOf(d, 12);
    EXPECT_EQ(drawn, ReferenceLine(100, 100, 100 + dx, 100 + dy)) << dx << "," << dy;
    EXPECT_EQ(drawn.size(), static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)) + 1));
    EXPECT_TRUE(drawn.count({100 + dx, 100 + dy}));
  }
  Display d(TheFont());
  d.DrawLine(0, 0, 5, 2, 9);
  EXPECT_EQ(PixelsOf(d, 9), (PixelSet{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
}

TEST(Display, LinesAreClippedToTheSurfaceWithoutWalkingOffScreenSteps) {
  // Partly visible: exactly the on-screen part of the same line.
  {
    Display d(TheFont());
    d.DrawLine(-50, -20, 700, 300, 5);
    PixelSet expected;
    for (const auto& p : ReferenceLine(-50, -20, 700, 300)) {
      if (p.first >= 0 && p.first < 640 && p.second >= 0 && p.second < 350) expected.insert(p);
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(PixelsOf(d, 5), expected);
  }
  // Lines of every slope that enter, leave or miss the surface: the walk
  // starts at the first visible step, wherever that is along the line. A
  // third of them level and a third upright, which are drawn as runs.
  {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-400, 1000);
    for (int n = 0; n < 300; ++n) {
      int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
      if (n % 3 == 1) y1 = y2 = std::abs(y1) % 360 - 5;
      if (n % 3 == 2) x1 = x2 = std::abs(x1) % 650 - 5;
      Display d(TheFont());
      d.DrawLine(x1, y1, x2, y2, 5);
      PixelSet expected;
      for (const auto& p : ReferenceLine(x1, y1, x2, y2)) {
        if (p.first >= 0 && p.first < 640 && p.second >= 0 && p.second < 350) expected.insert(p);
      }
      EXPECT_EQ(PixelsOf(d, 5), expected) << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
  }
  // Lines between far-apart coordinates finish at once and draw the right
  // visible pixels: a horizontal line at y = 10 across the whole width, and
  // the diagonal through the screen.
  {
    Display d(TheFont());
    d.DrawLine(-2000000000, 10, 2000000000, 10, 6);
    d.DrawLine(-1000000000, -1000000000, 1000000000, 1000000000, 7);
    d.DrawLine(-1000000000, 5, -900000000, 300, 8);  // wholly off to the left
    const PixelSet horizontal = PixelsOf(d, 6);
    EXPECT_EQ(horizontal.size(), 639u);  // (10, 10) was overdrawn by the diagonal
    EXPECT_TRUE(d.GetPixel(0, 10) == 6 && d.GetPixel(639, 10) == 6);
    const PixelSet diagonal = PixelsOf(d, 7);
    EXPECT_EQ(diagonal.size(), 350u);
    for (const auto& [x, y] : diagonal) EXPECT_EQ(x, y);
    EXPECT_TRUE(PixelsOf(d, 8).empty());
  }
}

TEST(Display, BoxOutlineAndFilledBox) {
  Display d(TheFont());
  d.DrawBox(15, 25, 10, 20, 3);  // corners in any order
  PixelSet outline;
  for (int x = 10; x <= 15; ++x) outline.insert({x, 20}), outline.insert({x, 25});
  for (int y = 20; y <= 25; ++y) outline.insert({10, y}), outline.insert({15, y});
  EXPECT_EQ(PixelsOf(d, 3), outline);

  d.FillBox(630, 340, 700, 400, 4);  // clipped at the lower right
  const PixelSet filled = PixelsOf(d, 4);
  EXPECT_EQ(filled.size(), 10u * 10u);
  EXPECT_TRUE(filled.count({639, 349}) && filled.count({630, 340}));
}

TEST(Display, EllipsesAreExactlySymmetricAndTouchTheirExtremes) {
  const std::array<std::pair<int, int>, 6> radii{{{1, 1}, {5, 4}, {40, 29}, {100, 73}, {3, 30}, {0, 6}}};
  for (const auto& [rx, ry] : radii) {
    Display d(TheFont());
    const int cx = 320, cy = 175;
    d.DrawEllipse(cx, cy, rx, ry, 10);
    const PixelSet drawn = PixelsOf(d, 10);
    ASSERT_FALSE(drawn.empty());
    for (const auto& [x, y] : drawn) {
      ASSERT_TRUE(drawn.count({2 * cx - x, y}) && drawn.count({x, 2 * cy - y}))
          << "rx " << rx << " ry " << ry << " at " << x << "," << y;
      ASSERT_LE(std::abs(x - cx), rx);
      ASSERT_LE(std::abs(y - cy), ry);
    }
    for (const auto& p : {std::pair{cx + rx, cy}, {cx - rx, cy}, {cx, cy + ry}, {cx, cy - ry}}) {
      EXPECT_TRUE(drawn.count(p)) << "rx " << rx << " ry " << ry;
    }
    // A closed outline: a fill from the centre stays inside it.
    if (rx >= 2 && ry >= 2) {
      d.FloodFill(cx, cy, 2, 10);
      EXPECT_EQ(d.GetPixel(0, 0), 0);
      EXPECT_EQ(d.GetPixel(cx, cy), 2);
    }
  }
  Display d(TheFont());
  d.DrawEllipse(-100, -100, 20, 20, 10);   // wholly off the surface
  d.DrawEllipse(320, 175, 2000000, 2000000, 10);  // beyond any screen
  EXPECT_TRUE(PixelsOf(d, 10).empty());
}

TEST(Display, FloodFillStopsAtTheBorderAndAlwaysEnds) {
  Display d(TheFont());
  d.DrawBox(10, 10, 50, 40, 3);
  d.DrawLine(30, 10, 30, 25, 3);  // a wall with a gap below it
  d.SetPixel(20, 20, 5);           // an island of another colour gets filled
  d.FloodFill(15, 15, 1, 3);
  const PixelSet filled = PixelsOf(d, 1);
  EXPECT_EQ(filled.size(), 39u * 29u - 15u);  // inside the box less the wall
  EXPECT_EQ(d.GetPixel(45, 15), 1);           // reached round the wall
  EXPECT_EQ(d.GetPixel(20, 20), 1);
  EXPECT_EQ(d.GetPixel(9, 9), 0);

  // A U-shaped region that forces the fill to turn back upward.
  Display u(TheFont());
  u.DrawBox(100, 100, 160, 160, 3);
  u.FillBox(120, 100, 140, 140, 3);
  u.FloodFill(110, 105, 9, 3);
  EXPECT_EQ(u.GetPixel(150, 105), 9);

  // Degenerate requests end without changing anything wrong.
  Display e(TheFont());
  e.DrawBox(10, 10, 20, 20, 3);
  e.FloodFill(10, 10, 4, 3);    // starts on the border
  e.FloodFill(-5, 700, 4, 3);   // off the surface
  EXPECT_TRUE(PixelsOf(e, 4).empty());
  e.FloodFill(15, 15, 3, 3);    // fill equals border: inside becomes 3
  EXPECT_EQ(e.GetPixel(15, 15), 3);
  EXPECT_EQ(e.GetPixel(25, 25), 0);
  e.FloodFill(100, 100, 6, 3);  // the whole screen except the (now solid) box
  EXPECT_EQ(PixelsOf(e, 6).size(), 640u * 350u - 11u * 11u);
}

// The fill takes rows eight pixels at a time; on screens of random strokes,
// in colours the fill must stop at or go through, it fills exactly the
// 4-connected region a pixel-by-pixel search finds, edges of the screen and
// runs of every length and alignment included.
TEST(Display, FloodFillFillsExactlyTheConnectedRegion) {
  std::mt19937 random(7);
  for (int screen = 0; screen < 40; ++screen) {
    Display d(TheFont());
    const auto colour = [&] { return static_cast<std::uint8_t>(random() % 4); };
    d.Clear(colour());
    for (int k = 0; k < 60; ++k) {
      const int x = static_cast<int>(random() % 640), y = static_cast<int>(random() % 350);
      switch (random() % 3) {
        case 0: d.DrawLine(x, y, static_cast<int>(random() % 640), static_cast<int>(random() % 350), colour()); break;
        case 1: d.DrawBox(x, y, x + static_cast<int>(random() % 90), y + static_cast<int>(random() % 60), colour()); break;
        default: d.DrawEllipse(x, y, static_cast<int>(random() % 80), static_cast<int>(random() % 50), colour()); break;
      }
    }
    const int sx = static_cast<int>(random() % 640), sy = static_cast<int>(random() % 350);
    const std::uint8_t fill = colour(), border = colour();
    std::vector<std::uint8_t> expected(std::size_t{640} * 350);
    d.CopyPixels(expected.data());
    auto stops = [&](std::uint8_t v) { return v == fill || v == border; };
    if (!stops(expected[static_cast<std::size_t>(sy * 640 + sx)])) {
      std::vector<std::pair<int, int>> todo{{sx, sy}};
      expected[static_cast<std::size_t>(sy * 640 + sx)] = fill;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
          if (nx < 0 || nx >= 640 || ny < 0 || ny >= 350) continue;
          std::uint8_t& v = expected[static_cast<std::size_t>(ny * 640 + nx)];
          if (stops(v)) continue;
          v = fill;
          todo.emplace_back(nx, ny);
        }
      }
    }
    d.FloodFill(sx, sy, fill, border);
    std::vector<std::uint8_t> filled(expected.size());
    d.CopyPixels(filled.data());
    ASSERT_TRUE(expected == filled) << "screen " << screen;
  }
}

}  // namespace
}  // namespace korvelin::platform
