/*
 * Draws a known picture on a Display, writes it out through the PNG and raw writers, and compares
 * what comes back with the display's own pixels. The PNG bytes go through libpng's reader rather
 * than the project's code, with palette indices left unexpanded so that they can be matched one to
 * one with CopyPixels. The file tests then need only check that the bytes on disk equal
 * EncodePng's result or the plain pixels, and that unwritable paths raise KorvelinError.
 */
#include "platform/Png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <vector>

#include "text/Error.h"

namespace korvelin::platform {
namespace {

const Font kBlank{};

// A display with every colour in it: a stripe per colour and a few stray pixels.
Display Sample() {
  Display d(kBlank);
  // Sixteen stripes of 40 columns fill the 640 exactly: colour 1 covers columns 40 to 79, colour
  // 15 columns 600 to 639.
  for (int c = 0; c < 16; ++c) d.FillBox(c * 40, 0, c * 40 + 39, 20, static_cast<std::uint8_t>(c));
  d.SetPixel(0, 349, 15);
  d.SetPixel(639, 349, 9);
  d.DrawLine(0, 100, 639, 300, 12);
  return d;
}

struct Decoded {
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<png_color> palette;
  std::vector<std::uint8_t> indices;
};

// Read position in a string it only borrows, so the string must outlive the decoding.
struct Source {
  const std::string* bytes;
  std::size_t pos = 0;
};

void ReadFromString(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  // png_error does not return: it jumps back to the setjmp in Decode, so the copy below never runs
  // past the end of the string.
  if (source->pos + length > source->bytes->size()) png_error(png, "short PNG");
  std::memcpy(data, source->bytes->data() + source->pos, length);
  source->pos += length;
}

// Decodes with libpng itself, keeping the palette indices.
Decoded Decode(const std::string& bytes) {
  Decoded result;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Source source{&bytes};
  // Reached a second time when libpng reports an error. The empty result has width 0, so the
  // caller's size checks fail as well.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ADD_FAILURE() << "libpng could not decode the data";
    return {};
  }
  png_set_read_fn(png, &source, ReadFromString);
  png_read_info(png, info);
  result.width = static_cast<int>(png_get_image_width(png, info));
  result.height = static_cast<int>(png_get_image_height(png, info));
  result.bitDepth = png_get_bit_depth(png, info);
  result.colourType = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &palette, &count);
  // The palette belongs to libpng's info struct, so it is copied before that is destroyed. Without
  // a PLTE chunk count stays 0 and the copy is empty.
  result.palette.assign(palette, palette + count);
  result.indices.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
  for (int y = 0; y < result.height; ++y) {
    // No transformations are set, so an 8-bit palette row arrives as one index byte per pixel,
    // width bytes in all.
    png_read_row(png, result.indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(result.width),
                 nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

TEST(Png, EightBitPaletteImageOfTheExactPixels) {
  const Display d = Sample();
  const Decoded png = Decode(EncodePng(d));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.palette.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    const std::uint32_t rgb = (png.palette[i].red << 16) | (png.palette[i].green << 8) | png.palette[i].blue;
    EXPECT_EQ(rgb, kPalette[i]) << "palette entry " << i;
  }
  EXPECT_EQ(kPalette[6], 0xAA5500u);  // brown, not dark yellow
  // 640 x 350. Asserted, because std::equal below reads as many bytes from pixels as there are
  // indices.
  ASSERT_EQ(png.indices.size(), 224000u);
  std::vector<std::uint8_t> pixels(224000);
  d.CopyPixels(pixels.data());
  EXPECT_TRUE(std::equal(png.indices.begin(), png.indices.end(), pixels.begin()));
}

TEST(Png, FilesOnDiskAndTheirFailures) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvelin-png-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const Display d = Sample();
  auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  WritePngFile((dir / "screen.png").string(), d);
  EXPECT_EQ(slurp(dir / "screen.png"), EncodePng(d));

  WriteRawFile((dir / "screen.raw").string(), d);
  const std::string raw = slurp(dir / "screen.raw");
  ASSERT_EQ(raw.size(), 224000u);
  EXPECT_EQ(raw[0], 0);
  EXPECT_EQ(raw[41], 1);                  // second stripe
  EXPECT_EQ(raw[349 * 640 + 639], 9);     // last pixel of the last row
  std::string pixels(224000, '\0');
  d.CopyPixels(reinterpret_cast<std::uint8_t*>(pixels.data()));
  EXPECT_EQ(std::string(raw.data(), raw.size()), pixels);

  // One path lacks its parent folder, the other is itself a folder; neither can be opened as a
  // file to write.
  for (const auto& bad : {dir / "no-such-folder" / "x.png", dir}) {
    try {
      WritePngFile(bad.string(), d);
      ADD_FAILURE() << "no error writing " << bad;
    } catch (const KorvelinError& e) {
      EXPECT_NE(e.code(), 0);
    }
    EXPECT_THROW(WriteRawFile(bad.string(), d), KorvelinError);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korvelin::platform
