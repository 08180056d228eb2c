// Numbers as the screen shows them: bare numbers, masks, and the shortest
// texts that read back exactly.
#pragma once

#include <string>
#include <string_view>

namespace korvelin {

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

namespace detail {
// The straightforward form of NumberText, on the exact decimal expansion: what
// the fast form is checked against.
std::string ReferenceNumberText(float x);
}  // namespace detail

}  // namespace korvelin
