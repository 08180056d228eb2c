// Exact decimal digits of binary floating-point values, shared by the screen
// number formats and the file number format. Internal to text/.
#pragma once

#include <string>

// The web build's C++ library (emscripten's libc++) converts only integers
// with <charconv>; there the same results come from printf and strtod.
#if defined(__EMSCRIPTEN__)
#define KORVELIN_FLOAT_CHARCONV 0
#else
#define KORVELIN_FLOAT_CHARCONV 1
#endif

namespace korvelin::detail {

// value = 0.d1 d2 d3 ... x 10^exponent, d1 != 0; no digits for zero.
struct ExactDecimal {
  std::string digits;
  int exponent = 0;
};

// The exact expansion of a finite positive double (empty for 0, NaN, inf).
ExactDecimal ExactDecimalOf(double magnitude);

// The first `keep` digits rounded half up on the exact remainder, trailing
// zeros dropped. keep <= 0 rounds to a unit of a place above the first digit.
ExactDecimal RoundToDigits(const ExactDecimal& value, int keep);

// "d.dddE+x": the mantissa without a point when one digit remains, the
// exponent padded with zeros to at least minimumExponentDigits. Needs digits.
std::string ExponentText(const ExactDecimal& d, int minimumExponentDigits);

// Fixed notation without a "0" before the point: "135", ".5", "12.5".
std::string FixedText(const ExactDecimal& d);

// ShortestFixedText through printf and strtod, for a C++ library without
// floating-point <charconv> (the web build's): the fewest significant digits
// that read back as x, laid out without an exponent.
std::string ShortestFixedTextByPrintf(double x);

// The same rounding as RoundToDigits(ExactDecimalOf(magnitude), keep) for
// 1 <= keep <= 17, held inline: value = 0.d1 ... dn x 10^exponent, trailing
// zeros dropped. A value with a float's mantissa and a moderate exponent is
// rounded in 128-bit whole numbers with its exact remainder. Any other comes
// from std::to_chars, which rounds correctly (half to even): one digit more
// than kept decides the rounding unless that digit is a 5; an exact tie
// (told by the binary exponent) rounds up, and otherwise twenty digits more
// decide it, a remainder within 1e-20 of one half being settled on the
// exact expansion.
struct ShortDecimal {
  char digits[17];
  int count = 0;
  int exponent = 0;
};
ShortDecimal RoundedDecimalOf(double magnitude, int keep);

// ExponentText and FixedText of a ShortDecimal, written at `out` (room for
// 40 bytes); each returns the end of what it wrote.
char* WriteExponentText(char* out, const ShortDecimal& d, int minimumExponentDigits);
char* WriteFixedText(char* out, const ShortDecimal& d);

}  // namespace korvelin::detail
