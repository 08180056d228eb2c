#include "platform/Text.h"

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

#include "platform/detail/Decimal.h"

// The web build's C++ library (emscripten's libc++) converts only integers
// with <charconv>; there the same results come from printf and strtod.
#if defined(__EMSCRIPTEN__)
#define KORVELIN_FLOAT_CHARCONV 0
#else
#define KORVELIN_FLOAT_CHARCONV 1
#endif

namespace korvelin {

namespace {

// Code 0 shows as a blank; 1-31 and 127 are the glyph symbols the screen
// draws for them, not control characters.
constexpr std::array<char32_t, 256> kCp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char c) { return kCp437[c]; }

char32_t NextUtf8Character(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  std::size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, c = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, c = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, c = b & 0x07, least = 0x10000;
  } else {
    ++i;
    return kNotUtf8;
  }
  if (i + length > s.size()) {
    ++i;
    return kNotUtf8;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kNotUtf8;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kNotUtf8;
  }
  i += length;
  return c;
}

int UnicodeToCp437(char32_t c) {
  if (c >= 32 && c < 127) return static_cast<int>(c);
  for (int i = 128; i < 256; ++i) {
    if (kCp437[static_cast<std::size_t>(i)] == c) return i;
  }
  return -1;
}

std::string Cp437ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 3);
  for (char ch : s) AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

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

namespace detail {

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

}  // namespace detail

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
  std::size_t i = 0;
  const bool negative = SkipBlanksAndSign(s, i);
  // Leading zeros add nothing to the whole number; every other digit is
  // kept, and a number whose digits pass 2^53 goes the full way.
  std::uint64_t whole = 0;
  int scale = 0;  // the value is whole * 10^scale before the typed exponent
  const std::size_t first = i;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    whole = whole * 10 + static_cast<std::uint64_t>(s[i] - '0');
    if (whole >= kExactLimit) return std::nullopt;
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      whole = whole * 10 + static_cast<std::uint64_t>(s[i] - '0');
      if (whole >= kExactLimit) return std::nullopt;
      --scale;
    }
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

bool BeginsWith(std::string_view answer, char letter) {
  const auto upper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  return !answer.empty() && upper(answer[0]) == upper(letter);
}

std::string UpperCase(std::string_view s) {
  static constexpr unsigned char kLower[] = {132, 148, 129, 130, 164, 134, 135};
  static constexpr unsigned char kUpper[] = {142, 153, 154, 144, 165, 143, 128};
  std::string result(s);
  for (char& ch : result) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') {
      ch = static_cast<char>(c - 'a' + 'A');
      continue;
    }
    for (std::size_t k = 0; k < sizeof kLower; ++k) {
      if (c == kLower[k]) ch = static_cast<char>(kUpper[k]);
    }
  }
  return result;
}

// A quoted field ends at its closing quote (or the end of the line when it is
// never closed); whatever follows the quote up to the next comma is dropped.
std::vector<std::string> SplitInputFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        field.assign(line.substr(i + 1));
        i = line.size();
      } else {
        field.assign(line.substr(i + 1, close - i - 1));
        i = close + 1;
        while (i < line.size() && line[i] != ',') ++i;
      }
    } else {
      std::size_t comma = line.find(',', i);
      if (comma == std::string_view::npos) comma = line.size();
      field.assign(line.substr(i, comma - i));
      i = comma;
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) break;
    ++i;  // the comma; a comma at the very end gives a last empty field
  }
  return fields;
}

}  // namespace korvelin
