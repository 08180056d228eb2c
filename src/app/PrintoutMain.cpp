// korvelin-printout IN OUT: the pages a printer byte stream (such as the
// program's LPT1.PRN) would give on a 9-pin dot-matrix printer, as PNG
// pictures (OUT-1.png, OUT-2.png, ...) or one PDF.
#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "printing/printout/PagePng.h"
#include "printing/printout/PrinterEmulator.h"

namespace {

using korvelin::printout::PageImage;

constexpr const char* kUsage = "Usage: korvelin-printout IN OUT | --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Renders the printer byte stream IN (for example LPT1.PRN, where korvelin\n"
    "prints) as the printed pages of a dot-matrix printer on 8.5 x 11 inch paper:\n"
    "pica, condensed and enlarged print, underline, tab stops, line spacing,\n"
    "CR, LF, FF and CAN, in the code-page-437 glyphs of the console font.\n"
    "\n"
    "  OUT ending .png   one picture per page at 144 dots per inch:\n"
    "                    OUT-1.png, OUT-2.png, ... (\"pages.png\" gives\n"
    "                    pages-1.png, pages-2.png, ...)\n"
    "  OUT ending .pdf   one PDF file with all pages\n"
    "\n"
    "The font comes from KORVELIN_FONT_DIR (default /usr/share/consolefonts,\n"
    "Debian package console-data). Pages with nothing printed on them are left\n"
    "out. Exit status 0 on success, 1 on a read or write failure, 2 on bad usage.\n";

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail. The comparison is case-sensitive, so "pages.PNG" does not count as ending
// in ".png".
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk shows up in the test below. A failed
  // open leaves the stream in its failed state too, so this one test covers opening, writing and
  // closing.
  out.close();
  if (!out) {
    std::cerr << "korvelin-printout: cannot write " << path << "\n";
    return false;
  }
  return true;
}

// Stops at the first page that cannot be written; the pages before it stay on disk with their
// names already printed.
bool WritePngPages(const std::string& out, const std::vector<PageImage>& pages) {
  // The 4 is the length of ".png", which main has checked before calling: "pages.png" leaves
  // "pages", and index 0 becomes "pages-1.png".
  const std::string stem = out.substr(0, out.size() - 4);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string path = stem + "-" + std::to_string(i + 1) + ".png";
    if (!WriteFile(path, korvelin::printout::EncodePagePng(pages[i]))) return false;
    std::cout << path << "\n";
  }
  return true;
}

// Each page as a picture on a letter-sized PDF page, scaled from 144 dpi.
bool WritePdf(const std::string& out, const std::vector<PageImage>& pages, double dpi) {
  // PDF lengths are in points, 72 to the inch. At 144 dpi the scale is 0.5, so a page 1224 dots
  // wide becomes 612 points, or 8.5 inches.
  const double scale = 72.0 / dpi;
  // The size is set once, from the first page, and holds for the whole document, so the pages are
  // expected to share one size.
  cairo_surface_t* pdf = cairo_pdf_surface_create(out.c_str(), pages.front().width * scale,
                                                  pages.front().height * scale);
  cairo_t* cr = cairo_create(pdf);
  for (const PageImage& page : pages) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.width, page.height);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < page.height; ++y) {
      // The stride is in bytes and may exceed four times the width, so the row is found by byte
      // offset before the cast to 32-bit pixels.
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < page.width; ++x) {
        const std::uint32_t g = page.At(x, y);
        // The grey level goes into red, green and blue alike: 0x80 gives 0x808080.
        row[x] = (g << 16) | (g << 8) | g;
      }
    }
    // Tells cairo that the pixels were changed behind its back; without it, cached contents could
    // be drawn.
    cairo_surface_mark_dirty(image);
    // Saved and restored around each page, since scales multiply: at 0.5 the second page would
    // otherwise come out at 0.25.
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    // The dots stay crisp instead of being blurred by the viewer.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_show_page(cr);
    cairo_surface_destroy(image);
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the document, so the status is read only after it, and before the
  // surface is destroyed.
  cairo_surface_finish(pdf);
  const cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::cerr << "korvelin-printout: cannot write " << out << ": " << cairo_status_to_string(status) << "\n";
    return false;
  }
  std::cout << out << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "korvelin-printout " KORVELIN_VERSION "\n";
    return 0;
  }
  std::string fault;
  for (const auto& a : args) {
    // A lone "-" passes as an ordinary file name. A name that begins with a dash has to be given
    // with a path, such as ./-x.
    if (a.size() > 1 && a[0] == '-') {
      fault = "unexpected argument '" + a + "'";
      break;
    }
  }
  if (fault.empty() && args.size() != 2) {
    fault = args.size() < 2 ? "missing file operand" : "too many arguments";
  }
  // An empty fault here means there are exactly two arguments, which makes args[1] valid.
  if (fault.empty() && !(EndsWith(args[1], ".png") || EndsWith(args[1], ".pdf"))) {
    fault = "the output name must end in .png or .pdf: '" + args[1] + "'";
  }
  if (!fault.empty()) {
    std::cerr << "korvelin-printout: " << fault << "\n"
              << kUsage << "Try 'korvelin-printout --help' for more information.\n";
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::cerr << "korvelin-printout: cannot read " << args[0] << "\n";
    return 1;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  try {
    const korvelin::platform::Font font =
        korvelin::platform::Font::Load(korvelin::platform::Font::DefaultDirectory());
    const korvelin::printout::PaperSettings paper;
    korvelin::printout::PrinterEmulator printer(font, paper);
    // All bytes go in before Finish hands over the pages.
    printer.Feed(bytes);
    const std::vector<PageImage> pages = printer.Finish();
    const bool ok = EndsWith(args[1], ".png") ? WritePngPages(args[1], pages)
                                              : WritePdf(args[1], pages, paper.dotsPerInch);
    // The writers have already reported their own failure, so only the status is left to set.
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "korvelin-printout: " << e.what() << "\n";
    return 1;
  }
}
