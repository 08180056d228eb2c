// Exact decimal digits of binary floating-point values, shared by the screen
// number formats and the file number format. Internal to platform/.
#pragma once

#include <string>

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

}  // namespace korvelin::detail
