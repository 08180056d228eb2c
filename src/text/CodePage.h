// The code page of every text the program holds, shows and stores, its
// mapping to Unicode, and the case folding of typed names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvelin {

// The character set of every text the program holds, shows and stores: code
// page 437 (the screen font draws its glyphs). Code 0 is a blank; codes 1-31
// and 127 are the symbols the font draws for them.
char32_t Cp437ToUnicode(unsigned char c);
// The code of a printable character (32-126, 128-255), or -1 when code page
// 437 has no such character.
int UnicodeToCp437(char32_t c);
// A code-page-437 text as UTF-8, every byte the character the screen shows.
std::string Cp437ToUtf8(std::string_view s);

// What NextUtf8Character gives for bytes that are no UTF-8.
inline constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
// The character starting at s[i] (i < s.size()), i moved past it. A byte that
// does not start a well-formed sequence (a stray continuation byte, an
// overlong form, a surrogate, a sequence cut short) is kNotUtf8 and only that
// byte is passed over, so Latin-1 text gives one kNotUtf8 per accented letter.
char32_t NextUtf8Character(std::string_view s, std::size_t& i);

// a-z to A-Z, and the code-page-437 letters 132 148 129 130 164 134 135 to
// 142 153 154 144 165 143 128; every other byte unchanged.
std::string UpperCase(std::string_view s);

}  // namespace korvelin
