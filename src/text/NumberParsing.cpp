#include "text/NumberParsing.h"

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

bool ReadFloatText(std::string_view s, float& x) {
  // The syntax is checked here, so that neither converter's extensions
  // (hexadecimal, "inf", "nan", leading blanks) slip through.
  if (s.empty()) return false;
  std::size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  // from_chars takes no "+".
  const std::size_t numberStart = s[0] == '+' ? 1 : 0;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (i != s.size()) return false;
  const std::string_view number = s.substr(numberStart);
  float value = 0;
#if KORVELIN_FLOAT_CHARCONV
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc{} || result.ptr != number.data() + number.size()) return false;
#else
  const std::string text(number);
  errno = 0;
  value = std::strtof(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return false;
#endif
  if (!std::isfinite(value)) return false;
  x = value;
  return true;
}

namespace {

// Both readings of a number begin alike: blanks and tabs are skipped, then
// one sign. Returns whether it was a minus; `i` is left on the next character.
bool SkipBlanksAndSign(std::string_view s, std::size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) return s[i++] == '-';
  return false;
}

// The significant digits are rewritten as 0.ddd with the decimal exponent
// of the value and converted with from_chars (which ignores the locale).
// Typed exponents saturate, so any exponent, however long, is read in one
// pass: values beyond the double range give infinity or 0, and "1E+39" gives
// the finite 1e39 (callers rounding to float get infinity).
double ParseNumberInFull(std::string_view s) {
  std::size_t i = 0;
  const bool negative = SkipBlanksAndSign(s, i);
  std::string text = "0.";
  bool anyDigit = false;
  bool point = false;
  long long magnitude = 0;  // decimal exponent of 0.ddd before the typed exponent
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (text.size() > 2 || c != '0') {
        text += c;
        if (!point) ++magnitude;
      } else if (point) {
        --magnitude;  // a zero between the point and the first digit
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;
  constexpr long long kSaturated = 1'000'000'000;
  long long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      exponentNegative = s[j] == '-';
      ++j;
    }
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
      exponent = exponent * 10 + (s[j] - '0');
      if (exponent > kSaturated) exponent = kSaturated;
    }
    if (exponentNegative) exponent = -exponent;
  }
  const double zero = negative ? -0.0 : 0.0;
  if (text.size() == 2) return zero;  // digits, all zeros
  const long long decimalExponent = magnitude + exponent;
  if (decimalExponent > 400) return negative ? -HUGE_VAL : HUGE_VAL;
  if (decimalExponent < -400) return zero;
  text += 'e';
  text += std::to_string(decimalExponent);
  double result = 0;
#if KORVELIN_FLOAT_CHARCONV
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
  (void)end;
  const bool outOfRange = error == std::errc::result_out_of_range;
  if (error != std::errc() && !outOfRange) result = 0;
#else
  errno = 0;
  result = std::strtod(text.c_str(), nullptr);
  const bool outOfRange = errno == ERANGE && (result == 0 || std::isinf(result));
#endif
  if (outOfRange) result = decimalExponent > 0 ? HUGE_VAL : 0.0;
  return negative ? -result : result;
}

// Eight characters at once: whether all are digits, and their value. The
// catalogue's numbers have sixteen or seventeen digits each, and a start
// reads some five thousand of them. (Bytes in memory order are a word's
// lowest first on the machines this runs on, x86-64 and WebAssembly alike.)
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "eight digits are read as a little-endian word");

bool EightDigits(std::uint64_t bytes) {
  return (((bytes + 0x4646464646464646ull) | (bytes - 0x3030303030303030ull)) & 0x8080808080808080ull) == 0;
}

std::uint64_t EightDigitsValue(std::uint64_t bytes) {
  std::uint64_t v = bytes - 0x3030303030303030ull;
  v = v * 10 + (v >> 8);  // each 16-bit lane: two digits as a number
  constexpr std::uint64_t kLow = 0x000000FF000000FFull;
  constexpr std::uint64_t kPairs = 100 + (1000000ull << 32);
  constexpr std::uint64_t kQuads = 1 + (10000ull << 32);
  return (((v & kLow) * kPairs) + (((v >> 16) & kLow) * kQuads)) >> 32;
}

// Most numbers have at most 15 or 16 significant digits and a small
// exponent: with the digits as a whole number W below 2^53 and a power of
// ten up to 10^22 (both exact in a double), W * 10^e or W / 10^e is one
// correctly rounded operation, the same double the full conversion gives.
// This is what a catalogue of several thousand numbers is read with; every
// other text goes the full way.
std::optional<double> ParseNumberQuickly(std::string_view s) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kLargestPower = 22;
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  // Below this, eight more digits cannot carry the whole number past 64 bits.
  constexpr std::uint64_t kEightMoreLimit = kExactLimit / 100000000 + 1;
  std::size_t i = 0;
  const bool negative = SkipBlanksAndSign(s, i);
  // Leading zeros add nothing to the whole number; every other digit is
  // kept, and a number whose digits pass 2^53 goes the full way. The whole
  // number only grows from digit to digit, so checking it after eight at a
  // time finds the same numbers as checking after each.
  std::uint64_t whole = 0;
  int scale = 0;  // the value is whole * 10^scale before the typed exponent
  auto digits = [&](int scalePerDigit) {
    while (i + 8 <= s.size() && whole < kEightMoreLimit) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, s.data() + i, sizeof bytes);
      if (!EightDigits(bytes)) break;
      whole = whole * 100000000 + EightDigitsValue(bytes);
      if (whole >= kExactLimit) return false;
      i += 8;
      scale += 8 * scalePerDigit;
    }
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      whole = whole * 10 + static_cast<std::uint64_t>(s[i] - '0');
      if (whole >= kExactLimit) return false;
      scale += scalePerDigit;
    }
    return true;
  };
  const std::size_t first = i;
  if (!digits(0)) return std::nullopt;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits(-1)) return std::nullopt;
  }
  // No digits, or only zeros: the full way gives 0 with its sign.
  if (whole == 0 || i == first) return std::nullopt;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      exponentNegative = s[j] == '-';
      ++j;
    }
    int exponent = 0;
    for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
      exponent = exponent * 10 + (s[j] - '0');
      if (exponent > 1000) return std::nullopt;
    }
    scale += exponentNegative ? -exponent : exponent;
  }
  if (scale < -kLargestPower || scale > kLargestPower) return std::nullopt;
  const double w = static_cast<double>(whole);
  const double result = scale >= 0 ? w * kPowersOfTen[scale] : w / kPowersOfTen[-scale];
  return negative ? -result : result;
}

}  // namespace

double ParseNumber(std::string_view s) {
  if (const std::optional<double> quick = ParseNumberQuickly(s)) return *quick;
  return ParseNumberInFull(s);
}

}  // namespace korvelin
