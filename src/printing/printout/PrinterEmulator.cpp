#include "printing/printout/PrinterEmulator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace korvelin::printout {

namespace {

constexpr double kPicaWidth = 1.0 / 10;         // 10 characters per inch
constexpr double kCondensedWidth = 1.0 / 17.16;  // 17.16 per inch: 137 columns in 8 inches
constexpr double kCellHeight = 1.0 / 6;          // the glyph's 14 rows fill one 1/6-inch line
constexpr double kEpsilon = 1e-9;
constexpr int kGlyphColumns = 8;
constexpr int kGlyphRows = platform::kCellHeight;
constexpr int kUnderlineRow = 13;
constexpr std::size_t kMaxTabStops = 32;

}  // namespace

PrinterEmulator::PrinterEmulator(const platform::Font& font, const PaperSettings& paper)
    : font_(font), paper_(paper) {
  Reset();
  y_ = paper_.topMarginInches;
}

void PrinterEmulator::Reset() {
  lineSpacing_ = 1.0 / 6;
  condensed_ = enlargedLine_ = enlarged_ = underline_ = false;
  // Power-on tab stops: every eight pica columns.
  tabStops_.clear();
  for (int c = 8; c < 80; c += 8) tabStops_.push_back(c * kPicaWidth);
}

double PrinterEmulator::PitchWidth() const { return condensed_ ? kCondensedWidth : kPicaWidth; }

double PrinterEmulator::CharacterWidth() const {
  return PitchWidth() * (enlargedLine_ || enlarged_ ? 2 : 1);
}

void PrinterEmulator::Feed(std::string_view bytes) {
  for (char ch : bytes) Byte(static_cast<unsigned char>(ch));
}

void PrinterEmulator::Byte(unsigned char b) {
  switch (pending_) {
    case Pending::kEscape:
      pending_ = Pending::kNone;
      Escape(b);
      return;
    case Pending::kArgument:
      pending_ = Pending::kNone;
      switch (command_) {
        case '-':
          underline_ = b == 1 || b == '1';
          break;
        case '3':
          lineSpacing_ = b / 216.0;
          break;
        case 'A':
          lineSpacing_ = b / 72.0;
          break;
        case 'W':
          enlarged_ = b == 1 || b == '1';
          break;
        default:
          break;
      }
      return;
    case Pending::kTabs: {
      // Column numbers in the pitch in force now; a 0, or a column not to
      // the right of the one before, ends the list.
      const double stop = b * PitchWidth();
      if (b == 0 || (!tabStops_.empty() && stop <= tabStops_.back() + kEpsilon) ||
          tabStops_.size() >= kMaxTabStops) {
        pending_ = Pending::kNone;
        if (b != 0) Byte(b);  // not part of the list
        return;
      }
      tabStops_.push_back(stop);
      return;
    }
    case Pending::kNone:
      break;
  }

  switch (b) {
    case 8:  // BS
      x_ = std::max(0.0, x_ - CharacterWidth());
      break;
    case 9: {  // HT: to the next stop right of the print position
      const auto next = std::find_if(tabStops_.begin(), tabStops_.end(),
                                     [&](double s) { return s > x_ + kEpsilon; });
      if (next != tabStops_.end() && *next < paper_.printWidthInches) x_ = *next;
      break;
    }
    case 10:  // LF
    case 11:  // VT, as a line feed
      PrintLine();
      LineFeed();
      break;
    case 12:  // FF
      PrintLine();
      NewPage();
      enlargedLine_ = false;
      break;
    case 13:  // CR
      PrintLine();
      x_ = 0;
      break;
    case 14:  // SO
      enlargedLine_ = true;
      break;
    case 15:  // SI
      condensed_ = true;
      break;
    case 18:  // DC2
      condensed_ = false;
      break;
    case 20:  // DC4
      enlargedLine_ = false;
      break;
    case 24:  // CAN: the line not yet printed is dropped
      line_.clear();
      x_ = 0;
      break;
    case 27:
      pending_ = Pending::kEscape;
      break;
    case 127:
      break;
    default:
      if (b >= 32) Printable(b);
      break;  // other control bytes do nothing
  }
}

// Sequences this printer does not know (ESC CAN, ESC with a byte above 127)
// are taken as two bytes that do nothing, as the printer skips them.
void PrinterEmulator::Escape(unsigned char command) {
  switch (command) {
    case '-':
    case '3':
    case 'A':
    case 'W':
      command_ = command;
      pending_ = Pending::kArgument;
      break;
    case 'D':
      tabStops_.clear();
      pending_ = Pending::kTabs;
      break;
    case '0':
      lineSpacing_ = 1.0 / 8;
      break;
    case '1':
      lineSpacing_ = 7.0 / 72;
      break;
    case '2':
      lineSpacing_ = 1.0 / 6;
      break;
    case 14:
      enlargedLine_ = true;
      break;
    case 15:
      condensed_ = true;
      break;
    case '@':
      PrintLine();
      Reset();
      break;
    default:
      break;
  }
}

void PrinterEmulator::Printable(unsigned char c) {
  const double w = CharacterWidth();
  if (x_ + w > paper_.printWidthInches + kEpsilon) {
    // A full line is printed and the rest continues on the next one.
    PrintLine();
    LineFeed();
    x_ = 0;
  }
  line_.push_back({x_, w, c, underline_});
  x_ += w;
}

void PrinterEmulator::PrintLine() {
  if (line_.empty()) return;
  if (pages_.empty()) NewPage();
  for (const Mark& m : line_) DrawMark(m);
  line_.clear();
}

void PrinterEmulator::LineFeed() {
  enlargedLine_ = false;
  y_ += lineSpacing_;
  // Past the end of the sheet the paper moves on to the next one.
  if (y_ + kCellHeight > paper_.lengthInches + kEpsilon) NewPage();
}

void PrinterEmulator::NewPage() {
  PageImage page;
  page.width = static_cast<int>(std::lround(paper_.widthInches * paper_.dotsPerInch));
  page.height = static_cast<int>(std::lround(paper_.lengthInches * paper_.dotsPerInch));
  page.grey.assign(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height), 255);
  pages_.push_back(std::move(page));
  inked_.push_back(false);
  y_ = paper_.topMarginInches;
}

void PrinterEmulator::FillRect(double x0, double y0, double x1, double y1) {
  PageImage& page = pages_.back();
  const double dpi = paper_.dotsPerInch;
  const int px0 = std::max(0, static_cast<int>(std::lround(x0 * dpi)));
  const int py0 = std::max(0, static_cast<int>(std::lround(y0 * dpi)));
  const int px1 = std::min(page.width, static_cast<int>(std::lround(x1 * dpi)));
  const int py1 = std::min(page.height, static_cast<int>(std::lround(y1 * dpi)));
  for (int y = py0; y < py1; ++y) {
    std::uint8_t* row = page.grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width);
    for (int x = px0; x < px1; ++x) row[x] = 0;
  }
  if (px1 > px0 && py1 > py0) inked_.back() = true;
}

void PrinterEmulator::DrawMark(const Mark& m) {
  const double left = paper_.leftMarginInches + m.x;
  const double dotWidth = m.width / kGlyphColumns;
  const double dotHeight = kCellHeight / kGlyphRows;
  const auto& glyph = font_.glyphs[m.character];
  for (int r = 0; r < kGlyphRows; ++r) {
    const std::uint8_t bits = glyph[static_cast<std::size_t>(r)];
    const double top = y_ + r * dotHeight;
    // Runs of set pixels become one stroke, so no seams show between dots.
    for (int c = 0; c < kGlyphColumns;) {
      if (!(bits & (0x80 >> c))) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < kGlyphColumns && (bits & (0x80 >> c))) ++c;
      FillRect(left + start * dotWidth, top, left + c * dotWidth, top + dotHeight);
    }
  }
  if (m.underline) {
    const double top = y_ + kUnderlineRow * dotHeight;
    FillRect(left, top, left + m.width, top + dotHeight);
  }
}

std::vector<PageImage> PrinterEmulator::Finish() {
  PrintLine();
  std::vector<PageImage> out;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (inked_[i]) out.push_back(std::move(pages_[i]));
  }
  pages_.clear();
  inked_.clear();
  if (out.empty()) {
    NewPage();
    out.push_back(std::move(pages_.back()));
    pages_.clear();
    inked_.clear();
  }
  y_ = paper_.topMarginInches;
  return out;
}

}  // namespace korvelin::printout
