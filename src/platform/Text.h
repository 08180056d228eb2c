// Pure text services: number formatting and parsing, case folding, input-line
// field splitting, and the fixed-capacity name type used by the catalogue
// columns. Nothing here touches the screen or the OS.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

// A text of at most 255 bytes held inline, so that a column of 5002 names is
// one allocation made at start-up. Bytes are code-page-437 characters.
class FixedName {
 public:
  static constexpr std::size_t kCapacity = 255;
  FixedName() = default;
  FixedName(std::string_view s) { assign(s); }  // NOLINT(google-explicit-constructor)
  FixedName& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  void assign(std::string_view s) {
    length_ = static_cast<unsigned char>(s.size() < kCapacity ? s.size() : kCapacity);
    std::memcpy(bytes_.data(), s.data(), length_);
  }
  void clear() { length_ = 0; }
  std::string_view view() const { return {bytes_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  friend bool operator==(const FixedName& a, const FixedName& b) { return a.view() == b.view(); }

 private:
  std::array<char, kCapacity> bytes_{};
  unsigned char length_ = 0;
};

// Text of a bare number: "-" or a blank, then the value rounded to at most 7
// significant digits with trailing zeros dropped and no "0" before the point
// of a value below 1 (one half gives " .5"). Exponent form ("1.5E+09",
// "-2.5E-08") only when the value cannot be written in 7 digits.
std::string NumberText(float x);

// The shortest digits that read back as x, in fixed notation without an
// exponent ("5.58", "0.5", "120"), as std::to_chars with chars_format::fixed.
std::string ShortestFixedText(double x);

// The same for a single-precision value: the shortest fixed-notation digits
// that read back (ReadFloatText) as exactly x ("5.5833335", "-0.25", "99").
std::string ShortestFloatText(float x);

// s, all of it, as a decimal number (an optional sign, digits with an
// optional point, an optional exponent E or e) rounded once to the nearest
// single-precision value. False for anything else, and for a value beyond
// the single-precision range; x is then unchanged.
bool ReadFloatText(std::string_view s, float& x);

// NumberText followed by one blank: what a bare number prints.
std::string PrintNumberText(float x);

// The text PrintFormatted shows for a numeric mask such as "###", "###.#",
// "+##.##": right-aligned digits, decimals rounded half away from zero, a
// leading "+" forcing the sign, "%" before a value too wide for the mask.
std::string FormatNumberMask(std::string_view mask, double value);

// The text PrintFormatted shows for a string mask "\   \" of n + 2 characters:
// s left-aligned, cut to the field or padded with blanks.
std::string FormatStringMask(std::string_view mask, std::string_view s);

// True when the mask is a string mask (starts with a backslash).
bool IsStringMask(std::string_view mask);

// Leading blanks skipped; an optional sign, digits, decimal point and exponent
// (E or D, upper or lower case) read up to the first character that cannot
// continue a number; no digits gives 0. Never fails.
double ParseNumber(std::string_view s);

// a-z to A-Z, and the code-page-437 letters 132 148 129 130 164 134 135 to
// 142 153 154 144 165 143 128; every other byte unchanged.
std::string UpperCase(std::string_view s);

// True when a typed answer begins with `letter` (A to Z), in either case:
// the test behind every Y/N/Q question.
bool BeginsWith(std::string_view answer, char letter);

// True when a typed answer or a key is Q or q and nothing else: the way out
// of a question series, a search or a running printout. "QUIT" is no quit.
inline bool IsQuit(std::string_view answer) { return answer == "Q" || answer == "q"; }

// Splits a typed line into its comma-separated fields: each field is the text
// after leading blanks or tabs up to the next comma, trailing blanks kept; a
// field that begins with a double quote runs to the closing quote and keeps
// its commas. An empty line gives one empty field.
std::vector<std::string> SplitInputFields(std::string_view line);

}  // namespace korvelin
