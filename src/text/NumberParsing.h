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

}  // namespace korvelin
