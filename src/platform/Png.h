// Dumps of the framebuffer: an 8-bit palette PNG of the 640 x 350 screen in the
// standard 16 colours, and a raw dump of one colour index per pixel.
#pragma once

#include <string>

#include "platform/Display.h"

namespace korvelin::platform {

// The PNG file bytes of the display (8-bit palette, 16 entries from kPalette).
std::string EncodePng(const Display& display);

// Write the PNG / the raw dump (224000 bytes: one colour index 0-15 per pixel,
// row by row, top row first). Failures throw KorvelinError with the file code.
void WritePngFile(const std::string& path, const Display& display);
void WriteRawFile(const std::string& path, const Display& display);

}  // namespace korvelin::platform
