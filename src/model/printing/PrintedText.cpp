#include "model/printing/PrintedText.h"

#include <cmath>
#include <string>

#include "text/NumberText.h"

namespace korvelin {

std::string PrintedNumberText(float v) {
  if (!std::isfinite(v)) return PrintNumberText(v);
  // 100 x a single-precision value is exact in double, so the floor sees the
  // value as stored (the single nearest 5.58 is a little below it).
  double rounded = std::floor(100.0 * static_cast<double>(v)) / 100.0;
  if (rounded == 0) rounded = 0;  // no "-" for a negative zero
  std::string digits = ShortestFixedText(std::fabs(rounded));
  if (digits.size() > 1 && digits.compare(0, 2, "0.") == 0) digits.erase(0, 1);
  return (rounded < 0 ? "-" : " ") + digits + " ";
}

unsigned char PlotSymbolFor(float m) {
  if (m < 2) return 220;
  if (m < 3) return 'O';
  if (m < 4) return 'o';
  if (m < 5) return 254;
  if (m < 6) return 249;
  return 250;
}

}  // namespace korvelin
