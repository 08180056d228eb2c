// A printout page as a PNG file and back.
#pragma once

#include <string>

#include "printing/printout/PrinterEmulator.h"

namespace korvelin::printout {

// The PNG file bytes of a page (8-bit greyscale).
std::string EncodePagePng(const PageImage& page);
// A greyscale or palette PNG read back as a page (for comparisons); throws
// std::runtime_error when the bytes are not such a PNG.
PageImage DecodePagePng(const std::string& bytes);

}  // namespace korvelin::printout
