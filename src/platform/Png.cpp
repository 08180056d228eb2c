#include "platform/Png.h"

namespace korvelin::platform {

std::string EncodePng(const Display&) { return {}; }
void WritePngFile(const std::string&, const Display&) {}
void WriteRawFile(const std::string&, const Display&) {}

}  // namespace korvelin::platform
