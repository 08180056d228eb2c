#include "text/detail/Decimal.h"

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

namespace korvelin::detail {

std::string ShortestFixedTextByPrintf(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  // The fewest digits after the point that read back as x; printf rounds
  // to the nearest, so among texts of that length it is the closest one
  // (for a value past 2^53 that is its exact integer). The smallest
  // subnormal needs 1074 of them.
  char buffer[1500];
  for (int decimals = 0; decimals <= 1074; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    if (std::strtod(buffer, nullptr) == x) break;
  }
  return buffer;
}

// The exact decimal expansion of a double. Every finite double is a dyadic
// rational, so its expansion is finite (at most 767 significant digits);
// printf of glibc prints it exactly when asked for enough digits.
ExactDecimal ExactDecimalOf(double magnitude) {
  ExactDecimal result;
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return result;
  // d.ddd...e±x with 800 digits after the point is exact for every double,
  // but most values have far fewer digits, and printing 800 for each number
  // made saving a full catalogue take a tenth of a second. So ask for just
  // enough: with magnitude = m * 2^e and m odd, for e < 0 the last decimal
  // digit is in the place 10^e, at most floor(log10) + 1 - e places after
  // the first digit; for e >= 0 the value is a whole number of at most
  // floor(log10) + 1 digits. A digit too many only adds a zero, dropped below.
  static constexpr int kPrecision = 800;
  int binaryExponent = 0;
  double fraction = std::frexp(magnitude, &binaryExponent);
  // Shift the mantissa out to a whole number, then drop its trailing zero bits.
  int e = binaryExponent;
  while (fraction != std::floor(fraction)) {
    fraction *= 2;
    --e;
  }
  while (e < 0 && std::fmod(fraction, 2) == 0) {
    fraction /= 2;
    ++e;
  }
  const int firstPlace = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  int precision = e < 0 ? firstPlace - e : firstPlace;
  if (precision < 1) precision = 1;
  if (precision > kPrecision) precision = kPrecision;
  char buffer[kPrecision + 32];
  std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
  const char* p = buffer;
  result.digits.reserve(static_cast<std::size_t>(precision) + 1);
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits += *p;
  }
  int exponent = 0;
  if (*p == 'e') exponent = std::atoi(p + 1);
  result.exponent = exponent + 1;
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

// Keeps the first `keep` digits (keep may be 0 or negative: the value rounds
// to nothing or to one unit of the kept place), rounding half up on the exact
// remainder. A carry out of the first digit raises the exponent.
ExactDecimal RoundToDigits(const ExactDecimal& value, int keep) {
  ExactDecimal result;
  if (value.digits.empty()) return result;
  if (keep >= static_cast<int>(value.digits.size())) return value;
  if (keep < 0) return result;  // below half of the kept unit
  const bool roundUp = value.digits[static_cast<std::size_t>(keep)] >= '5';
  result.digits = value.digits.substr(0, static_cast<std::size_t>(keep));
  result.exponent = value.exponent;
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9') {
      result.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++result.digits[static_cast<std::size_t>(i)];
    } else {
      result.digits.insert(result.digits.begin(), '1');
      ++result.exponent;
    }
  }
  while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
  if (result.digits.empty()) result.exponent = 0;
  return result;
}

std::string ExponentText(const ExactDecimal& d, int minimumExponentDigits) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) {
    text += '.';
    text.append(d.digits, 1);
  }
  const int e = d.exponent - 1;
  text += 'E';
  text += e < 0 ? '-' : '+';
  std::string exponentDigits = std::to_string(e < 0 ? -e : e);
  while (static_cast<int>(exponentDigits.size()) < minimumExponentDigits) {
    exponentDigits.insert(exponentDigits.begin(), '0');
  }
  return text + exponentDigits;
}

std::string FixedText(const ExactDecimal& d) {
  // Integer part, then the fraction; no "0" before the point.
  const int n = static_cast<int>(d.digits.size());
  std::string text;
  if (d.exponent > 0) {
    for (int i = 0; i < d.exponent; ++i) text += i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
    if (n > d.exponent) {
      text += '.';
      text.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
  } else {
    text += '.';
    text.append(static_cast<std::size_t>(-d.exponent), '0');
    text += d.digits;
  }
  return text;
}

namespace {

// The significant digits and decimal exponent of to_chars' scientific form
// "d.ddd...e+x": digits at `digits` (`precision` + 1 of them), returns the
// exponent of the first digit.
int ScientificDigits(double magnitude, int precision, char* digits) {
  char buffer[64];
#if KORVELIN_FLOAT_CHARCONV
  const char* const end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision).ptr;
#else
  // printf rounds correctly too; where it breaks a tie otherwise than
  // to_chars, the caller's test of the kept digit's neighbour still finds
  // the side of one half, as it looks at longer digits whenever that
  // neighbour is a 5.
  const int length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
  const char* const end = buffer + length;
#endif
  const char* p = buffer;
  char* d = digits;
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') *d++ = *p;
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  return exponent;
}

// The place of the last non-zero digit of the exact expansion: with
// magnitude = m x 2^e, m odd, it is 10^e for e < 0 (m x 5^-e ends in 5) and
// the units for e >= 0 (a whole number not divisible by 5 ends in no 0).
int LastDigitPlace(double magnitude) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const auto biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  e += std::countr_zero(m);
  return e < 0 ? e : 0;
}

using Wide = unsigned __int128;

constexpr Wide PowerOfTen(int n) {
  Wide p = 1;
  for (int k = 0; k < n; ++k) p *= 10;
  return p;
}

// The rounding in whole numbers, for a value with a float's mantissa and an
// exponent of moderate size (every catalogue number): value = m x 2^e, and
// with p places the kept digits are q = value x 10^p / 1 = Num / Den, the
// remainder r = Num mod Den deciding the rounding exactly (half up: 2r >= Den).
// False when the value falls outside what 128 bits hold.
bool WholeNumberDigits(double magnitude, int keep, ShortDecimal& out) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const auto biased = static_cast<int>(bits >> 52);
  if (biased == 0) return false;
  std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  int e = biased - 1075;
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  if (m >= (std::uint64_t{1} << 24)) return false;
  int first = static_cast<int>(std::floor(std::log10(magnitude)));  // may be one off
  const auto lowest = static_cast<std::uint64_t>(PowerOfTen(keep - 1));
  const std::uint64_t limit = lowest * 10;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int p = keep - 1 - first;
    const int up10 = p > 0 ? p : 0, down10 = p < 0 ? -p : 0;
    const int up2 = e > 0 ? e : 0, down2 = e < 0 ? -e : 0;
    // Four bits per decimal place are more than enough.
    if (24 + 4 * up10 + up2 > 126 || 4 * down10 + down2 > 125) return false;
    const Wide num = (Wide{m} * PowerOfTen(up10)) << up2;
    const Wide den = PowerOfTen(down10) << down2;
    const Wide q = num / den;
    if (q >= limit) {
      ++first;
      continue;
    }
    if (q < lowest) {
      --first;
      continue;
    }
    const Wide r = num % den;
    auto kept = static_cast<std::uint64_t>(q);
    if (2 * r >= den) ++kept;
    if (kept == limit) {
      kept = lowest;
      ++first;
    }
    char digits[20];
    const char* end = std::to_chars(digits, digits + sizeof digits, kept).ptr;
    int n = static_cast<int>(end - digits);
    while (n > 0 && digits[n - 1] == '0') --n;
    std::copy(digits, digits + n, out.digits);
    out.count = n;
    out.exponent = first + 1;
    return true;
  }
  return false;
}

}  // namespace

ShortDecimal RoundedDecimalOf(double magnitude, int keep) {
  ShortDecimal result;
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return result;
  if (WholeNumberDigits(magnitude, keep, result)) return result;
  constexpr int kMore = 20;
  char digits[17 + 1];
  const int first = ScientificDigits(magnitude, keep, digits);
  // Digits of the exact expansion (one more when the rounding carried into
  // a new first digit, which only a longer expansion can do).
  const int exactDigits = first - LastDigitPlace(magnitude) + 1;
  bool roundUp = digits[keep] > '5';
  if (digits[keep] == '5') {
    if (exactDigits <= keep + 1) {
      roundUp = true;  // the digits are exact: a tie, rounded up
    } else {
      // The remainder lies between 0.45 and 0.55 units of the last kept
      // digit, and is not one half. Correct rounding is monotone and 0.5 is
      // exact at any length, so a longer tail below or above 5000... tells
      // the side of one half.
      // The kept digits and the exponent are those of the shorter form.
      char longer[17 + 1 + kMore];
      ScientificDigits(magnitude, keep + kMore, longer);
      int k = keep + 1;
      while (k <= keep + kMore && longer[k] == '0') ++k;
      if (longer[keep] != '5') {
        roundUp = false;
      } else if (k <= keep + kMore) {
        roundUp = true;
      } else {
        // Within 10^-20 units of a half: settle it on the exact expansion.
        const ExactDecimal exact = RoundToDigits(ExactDecimalOf(magnitude), keep);
        result.count = static_cast<int>(exact.digits.size());
        exact.digits.copy(result.digits, exact.digits.size());
        result.exponent = exact.exponent;
        return result;
      }
    }
  }
  result.exponent = first + 1;
  std::copy(digits, digits + keep, result.digits);
  int n = keep;
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && result.digits[i] == '9') result.digits[i--] = '0';
    if (i >= 0) {
      ++result.digits[i];
    } else {
      result.digits[0] = '1';  // all nines: 10^exponent, the rest zeros
      ++result.exponent;
    }
  }
  while (n > 0 && result.digits[n - 1] == '0') --n;
  result.count = n;
  return result;
}

char* WriteExponentText(char* out, const ShortDecimal& d, int minimumExponentDigits) {
  *out++ = d.digits[0];
  if (d.count > 1) {
    *out++ = '.';
    out = std::copy(d.digits + 1, d.digits + d.count, out);
  }
  const int e = d.exponent - 1;
  *out++ = 'E';
  *out++ = e < 0 ? '-' : '+';
  char exponent[8];
  const auto end = std::to_chars(exponent, exponent + sizeof exponent, e < 0 ? -e : e).ptr;
  for (auto k = static_cast<int>(end - exponent); k < minimumExponentDigits; ++k) *out++ = '0';
  return std::copy(exponent, end, out);
}

char* WriteFixedText(char* out, const ShortDecimal& d) {
  if (d.exponent > 0) {
    for (int i = 0; i < d.exponent; ++i) *out++ = i < d.count ? d.digits[i] : '0';
    if (d.count > d.exponent) {
      *out++ = '.';
      out = std::copy(d.digits + d.exponent, d.digits + d.count, out);
    }
    return out;
  }
  *out++ = '.';
  out = std::fill_n(out, -d.exponent, '0');
  return std::copy(d.digits, d.digits + d.count, out);
}

}  // namespace korvelin::detail
