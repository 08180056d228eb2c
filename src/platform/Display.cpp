#include "platform/Display.h"

namespace korvelin::platform {

const std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

Font Font::Load(const std::string&) { return Font{}; }
std::string Font::DefaultDirectory() { return "/usr/share/consolefonts"; }

Display::Display(const Font& font) : font_(font) {}
void Display::Clear(std::uint8_t) {}
void Display::PutCell(int, int, unsigned char, std::uint8_t, std::uint8_t) {}
const Cell& Display::CellAt(int, int) const { return cells_[0]; }
void Display::SetPixel(int, int, std::uint8_t) {}
std::uint8_t Display::GetPixel(int, int) const { return 0; }
void Display::DrawLine(int, int, int, int, std::uint8_t) {}
void Display::DrawBox(int, int, int, int, std::uint8_t) {}
void Display::FillBox(int, int, int, int, std::uint8_t) {}
void Display::DrawEllipse(int, int, int, int, std::uint8_t) {}
void Display::FloodFill(int, int, std::uint8_t, std::uint8_t) {}
bool Display::AnyBlinkingCell() const { return false; }

}  // namespace korvelin::platform
