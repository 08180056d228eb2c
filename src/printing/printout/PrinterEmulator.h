// Renders a dot-matrix printer byte stream as the printed pages, for
// korvelin-printout: pica, condensed and enlarged print, underline, tab stops,
// line spacing in 1/216 inch (so close lines overlap as on paper), CR, LF, FF
// and CAN, with the code-page-437 glyphs of the console font. Pure: bytes in,
// grey pictures out; reading and writing files is the tool's business.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Display.h"

namespace korvelin::printout {

// Paper and resolution. Fanfold paper of 8.5 x 11 inches, 80 pica columns
// (8 inches) from a left margin of a quarter inch.
struct PaperSettings {
  double widthInches = 8.5;
  double lengthInches = 11;
  double leftMarginInches = 0.25;
  double topMarginInches = 0.25;
  double printWidthInches = 8;
  double dotsPerInch = 144;
};

// One page: 255 is paper, 0 full ink, row by row from the top.
struct PageImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> grey;
  std::uint8_t At(int x, int y) const { return grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

class PrinterEmulator {
 public:
  explicit PrinterEmulator(const platform::Font& font, const PaperSettings& paper = {});

  // Any amount of the stream at a time; a sequence may be split across calls.
  void Feed(std::string_view bytes);

  // Prints what is still held in the line buffer and returns the pages that
  // carry ink (a single blank page when nothing was printed at all). A page
  // ejected with nothing on it is left out, as nobody keeps a blank sheet.
  std::vector<PageImage> Finish();

 private:
  struct Mark {
    double x;      // inches from the left margin
    double width;  // inches
    unsigned char character;
    bool underline;
  };

  void Byte(unsigned char b);
  void Escape(unsigned char command);
  void Printable(unsigned char c);
  void PrintLine();  // the line buffer onto the page at the current height
  void LineFeed();
  void NewPage();
  void Reset();
  double CharacterWidth() const;  // of the next character, enlargement included
  double PitchWidth() const;      // pica or condensed, without enlargement
  void DrawMark(const Mark& mark);
  void FillRect(double x0, double y0, double x1, double y1);  // inches on the page

  const platform::Font& font_;
  PaperSettings paper_;
  std::vector<PageImage> pages_;
  std::vector<bool> inked_;
  std::vector<Mark> line_;
  double x_ = 0;  // print position, inches from the left margin
  double y_ = 0;  // top of the current line, inches from the top of the page
  double lineSpacing_ = 1.0 / 6;
  bool condensed_ = false;
  bool enlargedLine_ = false;  // SO: for the rest of the line
  bool enlarged_ = false;      // ESC W: until switched off
  bool underline_ = false;
  std::vector<double> tabStops_;  // inches from the left margin, ascending
  // An escape sequence in progress: the command byte and what it still needs.
  enum class Pending { kNone, kEscape, kArgument, kTabs } pending_ = Pending::kNone;
  unsigned char command_ = 0;
};

}  // namespace korvelin::printout
