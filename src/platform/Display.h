// The 640 x 350, 16-colour framebuffer with the 80 x 25 text grid of 8 x 14
// cells drawn over it, and the code-page-437 font the cells are drawn with.
// This is memory only: backends show it (window) or dump it (scripted runner).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvelin::platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

// 256 glyphs of 8 x 14 pixels, indexed by code-page-437 code; bit 7 of a row
// byte is the leftmost pixel.
struct Font {
  std::array<std::array<std::uint8_t, kCellHeight>, 256> glyphs{};

  // Loads the console font from `directory` (the setting KORVELIN_FONT_DIR,
  // default /usr/share/consolefonts): cp865-8x14.psf.gz with the three codes
  // where 865 differs from 437 (9B, 9D, AF) taken from cp850-8x14.psf.gz
  // (its glyphs BD, BE, AF). Throws std::runtime_error naming the Debian
  // package console-data when the files are missing or malformed.
  static Font Load(const std::string& directory);
  // The first 256 glyphs of one gzip-compressed (or plain) PSF1 file of
  // 14-row glyphs, unchanged. Throws std::runtime_error like Load.
  static Font LoadPsf(const std::string& path);
  static std::string DefaultDirectory();  // KORVELIN_FONT_DIR or the default
};

// One text cell as the program last wrote it.
struct Cell {
  unsigned char character = ' ';
  std::uint8_t foreground = 7;  // 0-31; 16-31 blink
  std::uint8_t background = 0;  // 0-15
};

// The standard 16-colour palette, as 0xRRGGBB.
extern const std::array<std::uint32_t, 16> kPalette;

class Display {
 public:
  explicit Display(const Font& font);

  // Every pixel to `background`, every cell to a blank in colour 7 on it.
  void Clear(std::uint8_t background);

  // Writes one cell (row 1-25, column 1-80): the glyph's set pixels in
  // foreground & 15, the others in background; the cell grid records it.
  // A cell written again as it stands, with nothing drawn over the screen
  // since, already shows those pixels and is not drawn again (a counter
  // rewritten for every object changes a digit or two). The font must not
  // change under a display that has drawn with it.
  void PutCell(int row, int column, unsigned char character, std::uint8_t foreground,
               std::uint8_t background);
  // PutCell for each character, in the columns from `column` on.
  void PutCells(int row, int column, std::string_view characters, std::uint8_t foreground,
                std::uint8_t background);
  const Cell& CellAt(int row, int column) const;

  // Pixel access; writes outside the surface are ignored, reads give 0.
  void SetPixel(int x, int y, std::uint8_t colour);
  std::uint8_t GetPixel(int x, int y) const;
  // The colours a byte a pixel: row y (0-349) into kScreenWidth bytes at
  // `out`, or every row, top to bottom, into kScreenWidth * kScreenHeight.
  void CopyPixelRow(int y, std::uint8_t* out) const;
  void CopyPixels(std::uint8_t* out) const;

  // Primitives in whole pixels, clipped to the surface.
  void DrawLine(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void DrawBox(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void FillBox(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void DrawEllipse(int cx, int cy, int rx, int ry, std::uint8_t colour);
  // Flood fill from (x, y): spreads over 4-connected pixels that are neither
  // `border` nor already `fill`, bounded by the surface. No recursion.
  void FloodFill(int x, int y, std::uint8_t fill, std::uint8_t border);

  // Bumped by every change, so a backend presents only when something changed.
  std::uint64_t generation() const { return generation_; }
  bool AnyBlinkingCell() const;
  // Turns a copy of pixels() into the blink's off phase, in which a blinking
  // cell shows only its background: each pixel of its foreground colour takes
  // the background's.
  void HideBlinkingForegrounds(std::uint8_t* pixels) const;

 private:
  // PutCell of a cell on the screen.
  void DrawCell(int row, int column, unsigned char character, std::uint8_t foreground, std::uint8_t background);
  // Every change of pixels but a cell's own drawing ends with this.
  void GraphicsDrawn() {
    ++graphicsEpoch_;
    ++generation_;
  }

  static constexpr std::size_t kRowBytes = kScreenWidth / 2;

  const Font& font_;
  // Two pixels a byte, the left one in the low four bits: a screen is
  // 112,000 bytes, half the pages a byte a pixel would take (each a page
  // fault when a run starts). Not value-initialised: the constructor's
  // Clear writes every pixel, and a second pass would be work for nothing.
  std::array<std::uint8_t, kRowBytes * kScreenHeight> pixels_;
  std::array<Cell, std::size_t{kTextColumns} * kTextRows> cells_{};
  std::uint64_t generation_ = 0;
  // The generation right after the last Clear and its colour: while the
  // generation is still that, the screen is blank in that colour.
  std::uint64_t clearedGeneration_ = ~std::uint64_t{0};
  std::uint8_t clearedColour_ = 0;
  // Bumped by every change of pixels other than a cell's own drawing
  // (graphics, a clear); each cell keeps the value it had when the cell was
  // last drawn, so a cell whose value is still current shows its glyph.
  std::uint64_t graphicsEpoch_ = 0;
  std::array<std::uint64_t, std::size_t{kTextColumns} * kTextRows> cellEpoch_{};
};

}  // namespace korvelin::platform
