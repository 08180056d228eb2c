// Numbers read from typed answers and from files.
#pragma once

#include <string_view>

namespace korvelin {

// s, all of it, as a decimal number (an optional sign, digits with an
// optional point, an optional exponent E or e) rounded once to the nearest
// single-precision value. False for anything else, and for a value beyond
// the single-precision range; x is then unchanged.
bool ReadFloatText(std::string_view s, float& x);

// Leading blanks skipped; an optional sign, digits, decimal point and exponent
// (E or D, upper or lower case) read up to the first character that cannot
// continue a number; no digits gives 0. Never fails.
double ParseNumber(std::string_view s);

// The digits, point and exponent of a number without its sign that starts at
// `p` (not past `end`), read as ParseNumber reads them, when they have the
// common form of at most 16 significant digits and a small exponent: returns
// where the number's text ends. Null for every other text (no digits, only
// zeros, more digits, a large exponent), which only ParseNumber reads.
const char* ReadCommonNumber(const char* p, const char* end, double& value);

}  // namespace korvelin
