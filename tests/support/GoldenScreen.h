// Whole-frame comparison of a 640 x 350 screen with a reference palette PNG:
// every colour index must match, so a stray line anywhere on the screen fails,
// not just at the pixels a test chose to probe. Header-only, on libpng.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptRun.h"

namespace korvelin::testing {

// An 8-bit palette image: `pixels` holds one index per pixel, row by row.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<png_color> palette;
  std::string pixels;
};

namespace golden_detail {

struct Reader {
  const std::string& bytes;
  std::size_t at = 0;
};

inline void ReadChunk(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (r->bytes.size() - r->at < n) png_error(png, "truncated PNG");
  r->bytes.copy(reinterpret_cast<char*>(out), n, r->at);
  r->at += n;
}

inline void WriteChunk(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

inline void Flush(png_structp) {}

// libpng reports an error by longjmp back here. Everything with a destructor
// lives in the caller, so the jump skips nothing but libpng's own frames.
inline bool Read(png_structp png, png_infop info, IndexedImage* image, std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8)
    png_error(png, "not an 8-bit palette image");
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  image->palette.assign(colours, colours + count);
  image->pixels.resize(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
  rows->resize(static_cast<std::size_t>(image->height));
  for (std::size_t y = 0; y < rows->size(); ++y)
    (*rows)[y] = reinterpret_cast<png_bytep>(image->pixels.data()) + y * static_cast<std::size_t>(image->width);
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

inline bool Write(png_structp png, png_infop info, const IndexedImage* image) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, image->palette.data(), static_cast<int>(image->palette.size()));
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < image->height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(image->pixels.data()) +
                           static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace golden_detail

// Reads a palette PNG of bit depth 8 (the only kind the references are);
// libpng names the fault on standard error when it cannot.
inline IndexedImage DecodeIndexedPng(const std::string& bytes) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  golden_detail::Reader reader{bytes};
  png_set_read_fn(png, &reader, golden_detail::ReadChunk);
  IndexedImage image;
  std::vector<png_bytep> rows;
  const bool ok = golden_detail::Read(png, info, &image, &rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) throw std::runtime_error("not a readable 8-bit palette PNG");
  return image;
}

inline std::string EncodeIndexedPng(const IndexedImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::string out;
  png_set_write_fn(png, &out, golden_detail::WriteChunk, golden_detail::Flush);
  const bool ok = golden_detail::Write(png, info, &image);
  png_destroy_write_struct(&png, &info);
  if (!ok) throw std::runtime_error("cannot encode a PNG");
  return out;
}

// The frame a run left: the colour indices of its `raw` dump, with the
// palette of the `png` dump of the same moment (the program's own colours).
inline IndexedImage FrameOf(const ScriptResult& run, const std::string& rawName, const std::string& pngName) {
  IndexedImage image = DecodeIndexedPng(run.File(pngName));
  const std::string raw = run.File(rawName);
  RawScreen checked(raw);  // throws on a dump of the wrong size
  if (image.width != RawScreen::kWidth || image.height != RawScreen::kHeight || image.pixels != raw)
    throw std::runtime_error("the png and raw dumps of " + rawName + " disagree");
  return image;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Compares `actual` with the reference PNG at `reference`, index by index.
// - No reference: the frame is written there as a candidate (look at it,
//   commit it) and the comparison fails.
// - A difference: the frame is written beside it as NAME-ACTUAL.png and the
//   comparison fails naming the first differing pixel and how many differ.
// - KORVELIN_UPDATE_GOLDEN=1 rewrites the reference with the frame and passes.
// A stale NAME-ACTUAL.png is removed when the frame matches.
inline ::testing::AssertionResult MatchesGolden(const std::filesystem::path& reference,
                                                const IndexedImage& actual) {
  namespace fs = std::filesystem;
  const fs::path actualPath =
      reference.parent_path() / (reference.stem().string() + "-ACTUAL" + reference.extension().string());
  const char* update = std::getenv("KORVELIN_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    WriteFile(reference, EncodeIndexedPng(actual));
    fs::remove(actualPath);
    return ::testing::AssertionSuccess() << "rewrote " << reference;
  }
  if (!fs::exists(reference)) {
    WriteFile(reference, EncodeIndexedPng(actual));
    return ::testing::AssertionFailure() << "no reference " << reference << "; a candidate was written there";
  }
  const IndexedImage golden = DecodeIndexedPng(ReadBytes(reference));
  if (golden.width != actual.width || golden.height != actual.height) {
    WriteFile(actualPath, EncodeIndexedPng(actual));
    return ::testing::AssertionFailure() << reference.filename() << ": the frame is " << actual.width << " x "
                                         << actual.height << ", the reference " << golden.width << " x "
                                         << golden.height << "; see " << actualPath;
  }
  std::size_t first = std::string::npos, differing = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    if (actual.pixels[i] == golden.pixels[i]) continue;
    if (differing++ == 0) first = i;
  }
  if (differing == 0) {
    fs::remove(actualPath);
    return ::testing::AssertionSuccess();
  }
  WriteFile(actualPath, EncodeIndexedPng(actual));
  const auto w = static_cast<std::size_t>(actual.width);
  return ::testing::AssertionFailure()
         << reference.filename().string() << ": first differing pixel (" << first % w << ", " << first / w
         << ") is " << int(static_cast<unsigned char>(actual.pixels[first])) << ", reference "
         << int(static_cast<unsigned char>(golden.pixels[first])) << "; " << differing
         << " pixels differ; see " << actualPath.string();
}

}  // namespace korvelin::testing
