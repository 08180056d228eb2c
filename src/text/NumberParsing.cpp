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

// Eight characters at once: how many of them, from the first on, are
// digits, and their value. The catalogue's numbers have sixteen or seventeen
// digits each, and a start reads some five thousand of them. (Bytes in
// memory order are a word's lowest first on the machines this runs on,
// x86-64 and WebAssembly alike.)
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "eight digits are read as a little-endian word");

// The lowest byte that is no digit sets its high bit here (a byte below it is
// a digit, so no borrow or carry reaches it); bytes above it may be wrong.
int LeadingDigits(std::uint64_t bytes) {
  const std::uint64_t notDigit =
      ((bytes + 0x4646464646464646ull) | (bytes - 0x3030303030303030ull)) & 0x8080808080808080ull;
  return notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
}

// The first `count` (1 to 8) bytes as a number: they move to the top of the
// word and zeros fill in before them.
std::uint64_t DigitsValue(std::uint64_t bytes, int count) {
  if (count < 8) {
    const int shift = 8 * (8 - count);
    bytes = (bytes << shift) | (0x3030303030303030ull >> (64 - shift));
  }
  std::uint64_t v = bytes - 0x3030303030303030ull;
  v = v * 10 + (v >> 8);  // each 16-bit lane: two digits as a number
  constexpr std::uint64_t kLow = 0x000000FF000000FFull;
  constexpr std::uint64_t kPairs = 100 + (1000000ull << 32);
  constexpr std::uint64_t kQuads = 1 + (10000ull << 32);
  return (((v & kLow) * kPairs) + (((v >> 16) & kLow) * kQuads)) >> 32;
}

}  // namespace

// Most numbers have at most 15 or 16 significant digits and a small
// exponent: with the digits as a whole number W below 2^53 and a power of
// ten up to 10^22 (both exact in a double), W * 10^e or W / 10^e is one
// correctly rounded operation, the same double the full conversion gives.
// This is what a catalogue of several thousand numbers is read with; every
// other text goes the full way.
const char* ReadCommonNumber(const char* p, const char* end, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  static constexpr std::uint64_t kWholePowers[] = {1,      10,      100,      1000,     10000,
                                                   100000, 1000000, 10000000, 100000000};
  constexpr int kLargestPower = 22;
  constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
  // A whole number this large or larger passes 2^53 with `count` more digits
  // (and smaller ones cannot reach 64 bits).
  static constexpr std::uint64_t kWholeLimits[] = {
      kExactLimit,
      (kExactLimit + 9) / 10,
      (kExactLimit + 99) / 100,
      (kExactLimit + 999) / 1000,
      (kExactLimit + 9999) / 10000,
      (kExactLimit + 99999) / 100000,
      (kExactLimit + 999999) / 1000000,
      (kExactLimit + 9999999) / 10000000,
      (kExactLimit + 99999999) / 100000000};
  // Leading zeros add nothing to the whole number; every other digit is
  // kept, and a number whose digits pass 2^53 goes the full way. The whole
  // number only grows from digit to digit, so checking it after several at
  // a time finds the same numbers as checking after each.
  std::uint64_t whole = 0;
  int scale = 0;  // the value is whole * 10^scale before the typed exponent
  auto digits = [&](int scalePerDigit) {
    while (end - p >= 8) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, p, sizeof bytes);
      const int count = LeadingDigits(bytes);
      if (count == 0) return true;
      if (whole >= kWholeLimits[count]) return false;
      whole = whole * kWholePowers[count] + DigitsValue(bytes, count);
      if (whole >= kExactLimit) return false;
      p += count;
      scale += count * scalePerDigit;
      if (count < 8) return true;
    }
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
      whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
      if (whole >= kExactLimit) return false;
      scale += scalePerDigit;
    }
    return true;
  };
  if (!digits(0)) return nullptr;
  if (p < end && *p == '.') {
    ++p;
    if (!digits(-1)) return nullptr;
  }
  // No digits, or only zeros: the full way gives 0 with its sign.
  if (whole == 0) return nullptr;
  if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    ++p;
    bool exponentNegative = false;
    if (p < end && (*p == '+' || *p == '-')) exponentNegative = *p++ == '-';
    int exponent = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
      exponent = exponent * 10 + (*p - '0');
      if (exponent > 1000) return nullptr;
    }
    scale += exponentNegative ? -exponent : exponent;
  }
  if (scale < -kLargestPower || scale > kLargestPower) return nullptr;
  const double w = static_cast<double>(whole);
  value = scale >= 0 ? w * kPowersOfTen[scale] : w / kPowersOfTen[-scale];
  return p;
}

double ParseNumber(std::string_view s) {
  std::size_t i = 0;
  const bool negative = SkipBlanksAndSign(s, i);
  double value = 0;
  if (ReadCommonNumber(s.data() + i, s.data() + s.size(), value)) return negative ? -value : value;
  return ParseNumberInFull(s);
}

}  // namespace korvelin
