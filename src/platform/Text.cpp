#include "platform/Text.h"

namespace korvelin {

std::string NumberText(float) { return " 0"; }
std::string PrintNumberText(float x) { return NumberText(x) + " "; }
std::string FormatNumberMask(std::string_view, double) { return {}; }
std::string FormatStringMask(std::string_view, std::string_view s) { return std::string(s); }
bool IsStringMask(std::string_view mask) { return !mask.empty() && mask[0] == '\\'; }
double ParseNumber(std::string_view) { return 0; }
std::string UpperCase(std::string_view s) { return std::string(s); }
std::vector<std::string> SplitInputFields(std::string_view line) { return {std::string(line)}; }

}  // namespace korvelin
