// The pages as PNG files and back, apart from the emulator so that a build
// without libpng (the web page) can still render printouts.
#include <png.h>

#include <cstring>
#include <stdexcept>

#include "printing/printout/PagePng.h"

namespace korvelin::printout {

namespace {

// libpng hands over the file in pieces of its own choosing; the I/O pointer is the string that
// EncodePagePng registered, so appending keeps them in order.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}
void WarningIgnored(png_structp, png_const_charp) {}

}  // namespace

std::string EncodePagePng(const PageImage& page) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, WarningIgnored);
  if (png == nullptr) throw std::runtime_error("PNG encoder: out of memory");
  png_infop info = png_create_info_struct(png);
  // An error inside libpng jumps back here with a nonzero result, which turns it into the
  // exception below; info is still null if its creation failed.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    throw std::runtime_error("PNG encoder failed");
  }
  png_set_write_fn(png, &out, AppendToString, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(page.width), static_cast<png_uint_32>(page.height), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are packed without padding, so row y starts at y * width: with a width of 1224, row 2
  // starts at byte 2448.
  for (int y = 0; y < page.height; ++y) {
    png_write_row(png, page.grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

PageImage DecodePagePng(const std::string& bytes) {
  PageImage page;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    throw std::runtime_error("not a PNG");
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it; one byte per pixel gives width * height bytes, as PageImage expects.
  image.format = PNG_FORMAT_GRAY;
  page.width = static_cast<int>(image.width);
  page.height = static_cast<int>(image.height);
  page.grey.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, page.grey.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot decode the PNG");
  }
  return page;
}

}  // namespace korvelin::printout
