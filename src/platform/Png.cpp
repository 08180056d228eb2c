#include "platform/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "platform/Os.h"
#include "text/Error.h"

namespace korvelin::platform {

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// libpng reports through longjmp by default; turning its errors into a C++
// exception would unwind through C frames, so the error handler only
// records and the encoder checks with setjmp as libpng intends.
void WarningIgnored(png_structp, png_const_charp) {}

// The bytes go to a file in one write; a short write or a failing close is
// reported with the file code of errno (disk full 61 and so on).
void WriteWholeFile(const std::string& path, const std::string& bytes) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    const int err = errno;
    Fail(ErrorCodeForErrno(err), "cannot create " + path);
  }
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  const int writeError = written == bytes.size() ? 0 : (errno != 0 ? errno : EIO);
  errno = 0;
  const int closeResult = std::fclose(file);
  const int closeError = closeResult == 0 ? 0 : (errno != 0 ? errno : EIO);
  if (writeError != 0 || closeError != 0) {
    std::remove(path.c_str());  // no half-written picture left behind
    Fail(ErrorCodeForErrno(writeError != 0 ? writeError : closeError), "cannot write " + path);
  }
}

}  // namespace

std::string EncodePng(const Display& display) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, WarningIgnored);
  if (png == nullptr) throw FatalError("PNG encoder: out of memory");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw FatalError("PNG encoder: out of memory");
  }
  // Nothing with a destructor is created between here and the end of the
  // encoding, so a longjmp back here skips no clean-up.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw FatalError("PNG encoder failed");
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>((kPalette[static_cast<std::size_t>(i)] >> 16) & 0xFF);
    palette[i].green = static_cast<png_byte>((kPalette[static_cast<std::size_t>(i)] >> 8) & 0xFF);
    palette[i].blue = static_cast<png_byte>(kPalette[static_cast<std::size_t>(i)] & 0xFF);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  png_byte row[kScreenWidth];
  for (int y = 0; y < kScreenHeight; ++y) {
    display.CopyPixelRow(y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void WritePngFile(const std::string& path, const Display& display) {
  WriteWholeFile(path, EncodePng(display));
}

void WriteRawFile(const std::string& path, const Display& display) {
  std::string pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, '\0');
  display.CopyPixels(reinterpret_cast<std::uint8_t*>(pixels.data()));
  WriteWholeFile(path, pixels);
}

}  // namespace korvelin::platform
