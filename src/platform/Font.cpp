#include <fcntl.h>
#include <unistd.h>
#ifndef KORVELIN_PLAIN_FONTS
#include <zlib.h>
#endif

#include <cerrno>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/Display.h"

namespace korvelin::platform {

namespace {

constexpr unsigned char kPsf1Magic0 = 0x36;
constexpr unsigned char kPsf1Magic1 = 0x04;
constexpr unsigned kPsf1Mode512 = 0x01;

[[noreturn]] void FontFailure(const std::string& path, const std::string& why) {
  throw std::runtime_error("cannot use the console font " + path + ": " + why +
                           " (the fonts come with the Debian package console-data; install it or "
                           "point KORVELIN_FONT_DIR at a folder holding cp865-8x14.psf.gz and "
                           "cp850-8x14.psf.gz)");
}

// A PSF1 font of 512 glyphs of 32 rows plus its Unicode table stays far
// below this; anything longer is not a console font.
constexpr std::size_t kFontFileLimit = 1 << 20;

// The file as it is on disk, up to the limit (a compressed font is about
// 1.3 KB). Plain reads, not a file stream: the first stream of a run sets up
// the C++ locale, which costs more than reading both fonts.
std::string ReadRawFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) FontFailure(path, "the file cannot be opened");
  std::string bytes;
  char buffer[4096];
  while (bytes.size() < kFontFileLimit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      FontFailure(path, "the file cannot be read");
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (bytes.size() > kFontFileLimit) bytes.resize(kFontFileLimit);
  return bytes;
}

#ifdef KORVELIN_PLAIN_FONTS
// The build without zlib (the web page) ships the fonts decompressed, under
// the same names without ".gz".
constexpr const char* kFontSuffix = "";

std::string ReadFontFile(const std::string& path) { return ReadRawFile(path); }
#else
constexpr const char* kFontSuffix = ".gz";

bool StartsGzipMember(const std::string& bytes, std::size_t at) {
  return bytes.size() >= at + 2 && static_cast<unsigned char>(bytes[at]) == 0x1F &&
         static_cast<unsigned char>(bytes[at + 1]) == 0x8B;
}

// The whole (decompressed) file, read as gzread reads it: a file that is
// not gzip data is taken as it is, members one after another are joined and
// anything after the last member is left alone. The file is read in one go
// and inflated in memory: zlib's file layer would ask for some 60 KB of
// buffers, a page fault for every 4 KB of it, to read 1.3 KB.
std::string ReadFontFile(const std::string& path) {
  std::string raw = ReadRawFile(path);
  if (!StartsGzipMember(raw, 0)) return raw;
  z_stream z{};
  if (inflateInit2(&z, 15 + 16) != Z_OK) FontFailure(path, "the file is not readable gzip data");
  std::string bytes;
  char buffer[8192];
  int status = Z_OK;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  while (bytes.size() < kFontFileLimit) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    // All the input is there: a member that fits the buffer is inflated in
    // one call, without the 32 KB window zlib keeps otherwise. A full buffer
    // is the one "error" that means more is to come.
    status = inflate(&z, Z_FINISH);
    const bool full = z.avail_out == 0;
    bytes.append(buffer, sizeof buffer - z.avail_out);
    if (status == Z_BUF_ERROR && full) {
      status = Z_OK;
      continue;
    }
    if (status != Z_STREAM_END) break;
    if (!StartsGzipMember(raw, raw.size() - z.avail_in)) break;
    inflateReset(&z);
  }
  inflateEnd(&z);
  if (status != Z_OK && status != Z_STREAM_END) FontFailure(path, "the file is not readable gzip data");
  if (bytes.size() > kFontFileLimit) bytes.resize(kFontFileLimit);
  return bytes;
}
#endif

}  // namespace

Font Font::LoadPsf(const std::string& path) {
  const std::string bytes = ReadFontFile(path);
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != kPsf1Magic0 ||
      static_cast<unsigned char>(bytes[1]) != kPsf1Magic1) {
    FontFailure(path, "not a PSF1 font");
  }
  const unsigned mode = static_cast<unsigned char>(bytes[2]);
  const unsigned height = static_cast<unsigned char>(bytes[3]);
  if (height != kCellHeight) {
    FontFailure(path, "glyphs are " + std::to_string(height) + " rows high, not " +
                          std::to_string(kCellHeight));
  }
  const std::size_t glyphCount = (mode & kPsf1Mode512) ? 512 : 256;
  if (bytes.size() < 4 + glyphCount * height) FontFailure(path, "the file is truncated");
  Font font;
  for (std::size_t g = 0; g < 256; ++g) {
    for (std::size_t row = 0; row < kCellHeight; ++row) {
      font.glyphs[g][row] = static_cast<std::uint8_t>(bytes[4 + g * height + row]);
    }
  }
  return font;
}

Font Font::Load(const std::string& directory) {
  const std::string base = directory.empty() || directory.back() == '/' ? directory : directory + "/";
  Font font = LoadPsf(base + "cp865-8x14.psf" + kFontSuffix);
  const Font cp850 = LoadPsf(base + "cp850-8x14.psf" + kFontSuffix);
  // Where code page 865 differs from 437 (cent, yen and the right guillemet),
  // code page 850 has the 437 shapes, at other codes.
  font.glyphs[0x9B] = cp850.glyphs[0xBD];
  font.glyphs[0x9D] = cp850.glyphs[0xBE];
  font.glyphs[0xAF] = cp850.glyphs[0xAF];
  return font;
}

std::string Font::DefaultDirectory() {
  const char* setting = std::getenv("KORVELIN_FONT_DIR");
  if (setting != nullptr && *setting != '\0') return setting;
  return "/usr/share/consolefonts";
}

}  // namespace korvelin::platform
