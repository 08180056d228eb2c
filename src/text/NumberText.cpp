#include "text/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "text/detail/Decimal.h"

namespace korvelin {

std::string ShortestFixedText(double x) {
#if KORVELIN_FLOAT_CHARCONV
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
  return {buffer, result.ptr};
#else
  return detail::ShortestFixedTextByPrintf(x);
#endif
}

std::string ShortestFloatText(float x) {
#if KORVELIN_FLOAT_CHARCONV
  char buffer[128];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
  return {buffer, result.ptr};
#else
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  // The fewest digits after the point that read back as x (the smallest
  // subnormal needs 149 of them).
  char buffer[256];
  for (int decimals = 0; decimals <= 149; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(x));
    if (std::strtof(buffer, nullptr) == x) break;
  }
  return buffer;
#endif
}

namespace {

// NaN has no sign to show (its sign bit is an accident of how it arose).
std::string NonFiniteText(double x) {
  if (std::isnan(x)) return "NAN";
  return "INF";
}

bool ShowsMinus(double x) { return std::signbit(x) && x != 0 && !std::isnan(x); }

}  // namespace

// Seven significant digits is what a single-precision value can honestly
// show. Fixed notation is kept while the digits fit in seven positions: the
// integer digits of a value of 1 or more, or the zeros after the point plus
// the significant digits of a value below 1 (1E-07 prints " .0000001",
// 1.5E-07 " 1.5E-07"). The exponent form is the mantissa without trailing
// zeros (no point when one digit remains), "E", the sign and at least two
// exponent digits: " 1.234568E+07", "-2.5E-08". Infinities and NaN (which the
// program never stores on purpose) print as " INF", "-INF" and " NAN".
std::string NumberText(float x) {
  const double value = x;
  std::string text = ShowsMinus(value) ? "-" : " ";
  if (!std::isfinite(value)) return text + NonFiniteText(value);
  if (value == 0) return text + "0";
  const detail::ShortDecimal rounded = detail::RoundedDecimalOf(std::fabs(value), 7);
  const int positions = rounded.exponent > 0 ? rounded.exponent : rounded.count - rounded.exponent;
  char buffer[48];
  const char* end = positions <= 7 ? detail::WriteFixedText(buffer, rounded)
                                   : detail::WriteExponentText(buffer, rounded, 2);
  return text.append(buffer, static_cast<std::size_t>(end - buffer));
}

namespace detail {

std::string ReferenceNumberText(float x) {
  const double value = x;
  std::string text = ShowsMinus(value) ? "-" : " ";
  if (!std::isfinite(value)) return text + NonFiniteText(value);
  if (value == 0) return text + "0";
  const ExactDecimal rounded = RoundToDigits(ExactDecimalOf(std::fabs(value)), 7);
  const int n = static_cast<int>(rounded.digits.size());
  const int positions = rounded.exponent > 0 ? rounded.exponent : n - rounded.exponent;
  if (positions <= 7) return text + FixedText(rounded);
  return text + ExponentText(rounded, 2);
}

}  // namespace detail

std::string PrintNumberText(float x) { return NumberText(x) + " "; }

// A numeric mask is an optional leading "+", then "#" positions with at most
// one "."; any other character in it counts as a "#" position. Rounding is
// half away from zero on the exact value passed in.
std::string FormatNumberMask(std::string_view mask, double value) {
  std::size_t i = 0;
  const bool plus = !mask.empty() && mask[0] == '+';
  if (plus) ++i;
  int integerPositions = 0;
  int decimals = 0;
  bool point = false;
  for (; i < mask.size(); ++i) {
    if (mask[i] == '.' && !point) {
      point = true;
    } else if (point) {
      ++decimals;
    } else {
      ++integerPositions;
    }
  }

  // Infinity and NaN fit no mask: "%INF", "%-INF", "%+INF" with a "+" mask, "%NAN".
  if (!std::isfinite(value)) {
    const char* sign = ShowsMinus(value) ? "-" : (plus && !std::isnan(value) ? "+" : "");
    return "%" + std::string(sign) + NonFiniteText(value);
  }

  // Digits rounded to the shown decimals.
  const detail::ExactDecimal exact = detail::ExactDecimalOf(std::fabs(value));
  const detail::ExactDecimal rounded = detail::RoundToDigits(exact, exact.exponent + decimals);
  std::string integerDigits;
  std::string fraction;
  {
    const int n = static_cast<int>(rounded.digits.size());
    for (int k = 0; k < rounded.exponent; ++k) {
      integerDigits += k < n ? rounded.digits[static_cast<std::size_t>(k)] : '0';
    }
    for (int k = 0; k < decimals; ++k) {
      const int index = rounded.exponent + k;
      fraction += index >= 0 && index < n ? rounded.digits[static_cast<std::size_t>(index)] : '0';
    }
  }
  // The sign is the value's, even where its shown digits are all zero
  // (-0.004 is " -0.00"); a negative zero is no negative value.
  const bool negative = value < 0;
  std::string sign = plus ? (negative ? "-" : "+") : (negative ? "-" : "");
  const std::string tail = point ? "." + fraction : std::string();
  const int width = integerPositions + (plus ? 1 : 0);

  if (integerDigits.empty()) {
    // Below 1: a "0" before the point only where there is room for it.
    if (static_cast<int>(sign.size()) + 1 <= width) integerDigits = "0";
    if (static_cast<int>(sign.size()) > width || (!point && integerDigits.empty())) {
      return "%" + sign + (integerDigits.empty() ? "0" : integerDigits) + tail;
    }
  }
  const std::string head = sign + integerDigits;
  if (static_cast<int>(head.size()) > width) return "%" + head + tail;
  return std::string(static_cast<std::size_t>(width) - head.size(), ' ') + head + tail;
}

// "\  \" is a field of its own length, "!" one character, "&" the whole text.
std::string FormatStringMask(std::string_view mask, std::string_view s) {
  std::size_t width = s.size();
  if (mask.size() >= 2 && mask.front() == '\\' && mask.back() == '\\') {
    width = mask.size();
  } else if (mask == "!") {
    width = 1;
  }
  std::string text(s.substr(0, width));
  text.resize(width, ' ');
  return text;
}

bool IsStringMask(std::string_view mask) {
  return !mask.empty() && (mask[0] == '\\' || mask == "!" || mask == "&");
}

}  // namespace korvelin
