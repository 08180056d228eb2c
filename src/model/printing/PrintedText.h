// What the printouts show for a value: the listing's number texts and the
// map's symbols.
#pragma once

#include <string>

namespace korvelin {

// A listing value as printed: `v` (single precision, as stored) rounded down
// to a multiple of 0.01 from its exact value, then "-" or a blank, the
// shortest digits without a "0" before the point, and one blank:
// 4 -> " 4 ", .5 -> " .5 ", the single nearest 5.58 -> " 5.57 ".
std::string PrintedNumberText(float v);

// The map symbol (a code-page-437 byte) of an object of magnitude m.
unsigned char PlotSymbolFor(float magnitude);

}  // namespace korvelin
