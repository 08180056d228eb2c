// The screen's character set, code page 437, to and from Unicode: the
// scripted runner prints the text grid as UTF-8, and the window turns typed
// text into the characters the program works in.
#pragma once

#include <string>
#include <string_view>

namespace korvelin::platform {

char32_t Cp437ToUnicode(unsigned char c);
std::string Cp437ToUtf8(std::string_view s);
// The code of a printable character (32-126, 128-255), or -1 when code page
// 437 has no such character.
int UnicodeToCp437(char32_t c);
// Characters without a code page 437 form are dropped.
std::string Utf8ToCp437(std::string_view s);

}  // namespace korvelin::platform
