/*
 * Reads an observing site as people write it (degrees, an offset from UTC, a coordinate pair from
 * a time zone table), moves it into and out of the observer's part-wise numbers, and puts it back
 * into words. Readers give no value for doubtful text, so a caller can ask again. Everyday values
 * count east as positive, while the observer's time zone counts west as positive and its longitude
 * has no sign of its own. WithSite and SiteOf therefore both take the longitude's side from the
 * sign of timeZone, and their tests must stay in step. Nothing is kept between calls.
 */
#include "model/astro/SiteTerms.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace korvelin {

namespace {

// The result is a view into the caller's text. Line ends are dropped only at the back; one in
// front stays and makes the readers refuse the text.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool AllDigits(std::string_view s) {
  // Empty text counts as no number, so "5:" or ":30" is refused as an offset.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits with at most one point among or after them ("48", "48.2", "0.5",
// ".5"); no sign, no exponent, nothing else: a typing slip is refused rather
// than read as something near.
std::optional<double> UnsignedDecimal(std::string_view s, bool fractionAllowed) {
  bool digit = false;
  int points = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && fractionAllowed) {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // "48." passes, a lone "." does not.
  if (!digit || points > 1) return std::nullopt;
  // The text is checked above (digits and at most one point), so strtod reads
  // all of it; the web build's C++ library has no floating-point from_chars.
  const std::string text = s.front() == '.' ? "0" + std::string(s) : std::string(s);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod follows the C locale: where the decimal point is another character it would stop at the
  // "." and give 48 for "48.2". This check refuses such a partial reading.
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// Empty fields are kept, and empty text gives one empty part, so field positions stay true and
// "48::30" is refused by the number check. The parts are views into `s`.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t next = s.find(separator, at);
    parts.push_back(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

// Expects digits only and does not check for overflow; the callers test with AllDigits first and
// pass at most three digits.
int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// A value in hundredths of an arc second: what a part-wise site keeps (a
// third of a metre), in whole numbers so that the parts come out exact.
constexpr long long kHundredthsPerDegree = 360000;

struct Parts {
  float whole = 0, sixtieths = 0, thirtySixHundredths = 0;
};

// The parts of a magnitude, each carrying `sign` unless it is zero (a
// negative zero would be written "-0" into the file for nothing).
Parts PartsOf(long long hundredths, int sign) {
  const auto with = [sign](double part) { return part == 0 ? 0.0f : static_cast<float>(sign * part); };
  const long long whole = hundredths / kHundredthsPerDegree;
  const long long sixtieths = hundredths % kHundredthsPerDegree / 6000;
  Parts p;
  p.whole = with(static_cast<double>(whole));
  p.sixtieths = with(static_cast<double>(sixtieths));
  p.thirtySixHundredths = with(static_cast<double>(hundredths % 6000) / 100);
  return p;
}

}  // namespace

// Accepts decimal degrees or up to three parts split by colons, with a leading sign or a trailing
// side letter in either case: "48:30:36N" is 48 + 30/60 + 36/3600 = 48.51. The limit `most` is
// itself allowed.
std::optional<double> ParseDegrees(std::string_view text, char positive, char negative, double most) {
  std::string_view s = Trimmed(text);
  int sign = 1;
  bool signed_ = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    sign = s.front() == '-' ? -1 : 1;
    signed_ = true;
    s.remove_prefix(1);
  }
  if (!s.empty() && (Upper(s.back()) == Upper(positive) || Upper(s.back()) == Upper(negative))) {
    // A letter and a sign together ("-33S") leave the side in doubt.
    if (signed_) return std::nullopt;
    sign = Upper(s.back()) == Upper(negative) ? -1 : 1;
    s = Trimmed(s.substr(0, s.size() - 1));
  }
  const std::vector<std::string_view> parts = Split(s, ':');
  if (parts.size() > 3) return std::nullopt;
  double value = 0;
  double unit = 1;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const bool last = k + 1 == parts.size();
    const auto part = UnsignedDecimal(parts[k], last);
    // Only the last part may have a fraction, and minutes and seconds must stay below 60; the
    // first part is bounded by `most` alone.
    if (!part || (k > 0 && *part >= 60)) return std::nullopt;
    value += *part / unit;
    unit *= 60;
  }
  if (!(value <= most)) return std::nullopt;
  return sign * value;
}

// Every form is brought to whole minutes before the sign and range are applied: "UTC-3:30" becomes
// 210, then -210, then -3.5. Since the minutes are integers, "-0" gives a plain zero.
std::optional<double> ParseUtcOffset(std::string_view text) {
  std::string_view s = Trimmed(text);
  bool named = false;  // "UTC" alone is an offset of zero
  if (s.size() >= 3) {
    const std::string prefix{Upper(s[0]), Upper(s[1]), Upper(s[2])};
    named = prefix == "UTC" || prefix == "GMT";
    if (named) s = Trimmed(s.substr(3));
  }
  if (s.empty()) return named ? std::optional<double>(0) : std::nullopt;
  int sign = 1;
  if (s.front() == '+' || s.front() == '-') {
    sign = s.front() == '-' ? -1 : 1;
    s.remove_prefix(1);
  }
  long long minutes = 0;
  const std::size_t colon = s.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view h = s.substr(0, colon), m = s.substr(colon + 1);
    if (!AllDigits(h) || h.size() > 2 || !AllDigits(m) || m.size() != 2 || DigitsValue(m) >= 60) return std::nullopt;
    minutes = DigitsValue(h) * 60LL + DigitsValue(m);
  } else if (AllDigits(s) && s.size() == 4) {
    if (DigitsValue(s.substr(2)) >= 60) return std::nullopt;
    minutes = DigitsValue(s.substr(0, 2)) * 60LL + DigitsValue(s.substr(2));
  } else if (AllDigits(s) && s.size() == 3) {
    return std::nullopt;  // "530": five and a half, or 530 hours? Asked again rather than guessed.
  } else {
    const auto hours = UnsignedDecimal(s, true);
    if (!hours || *hours > 24) return std::nullopt;
    const double m = *hours * 60;
    // An offset must be a whole number of minutes: 5.75 hours is 345 and passes, 5.33 is 319.8 and
    // is refused. The tolerance only absorbs rounding in the product.
    if (std::fabs(m - std::round(m)) > 1e-9) return std::nullopt;
    minutes = std::llround(m);
  }
  minutes *= sign;
  if (minutes < -12LL * 60 || minutes > 14LL * 60) return std::nullopt;
  return static_cast<double>(minutes) / 60;
}

std::optional<Iso6709Place> ParseIso6709(std::string_view text) {
  const std::string_view s = Trimmed(text);
  if (s.empty() || (s.front() != '+' && s.front() != '-')) return std::nullopt;
  // The search starts after the first sign, so it finds the one that opens the longitude.
  const std::size_t second = s.find_first_of("+-", 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view lat = s.substr(1, second - 1), lon = s.substr(second + 1);
  // Field widths tell the two layouts apart, and both halves must use the same one: "+4852+00220"
  // is 48 + 52/60 north and 2 + 20/60 east.
  const bool withSeconds = lat.size() == 6 && lon.size() == 7;
  if (!AllDigits(lat) || !AllDigits(lon) || !(withSeconds || (lat.size() == 4 && lon.size() == 5))) return std::nullopt;
  const auto angle = [withSeconds](std::string_view digits, std::size_t degreeDigits, double most) {
    const int d = DigitsValue(digits.substr(0, degreeDigits));
    const int m = DigitsValue(digits.substr(degreeDigits, 2));
    const int sec = withSeconds ? DigitsValue(digits.substr(degreeDigits + 2, 2)) : 0;
    const double value = d + m / 60.0 + sec / 3600.0;
    return m < 60 && sec < 60 && value <= most ? std::optional<double>(value) : std::nullopt;
  };
  const auto latitude = angle(lat, 2, 90), longitude = angle(lon, 3, 180);
  if (!latitude || !longitude) return std::nullopt;
  return Iso6709Place{s.front() == '-' ? -*latitude : *latitude, s[second] == '-' ? -*longitude : *longitude};
}

std::optional<ZoneTableRow> FindZoneRow(std::string_view table, std::string_view zoneName) {
  for (std::string_view line : Split(table, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = Split(line, '\t');
    // The name must match exactly, case included. A matching row whose coordinates cannot be read
    // is passed over and the search goes on.
    if (fields.size() < 3 || fields[2] != zoneName) continue;
    const auto place = ParseIso6709(fields[1]);
    if (place) return ZoneTableRow{std::string(fields[1]), *place};
  }
  return std::nullopt;
}

ObserverSettings WithSite(ObserverSettings observer, const EverydaySite& site) {
  observer.timeZone = site.utcOffsetHours == 0 ? 0.0f : static_cast<float>(-site.utcOffsetHours);

  // Rounding comes before the split, so 47.9999999 becomes 48, 0, 0 and not 47, 59, 60.
  const long long latitude = std::llround(std::fabs(site.latitude) * kHundredthsPerDegree);
  const Parts lat = PartsOf(latitude, site.latitude < 0 ? -1 : 1);
  observer.latitudeDeg = lat.whole, observer.latitudeMin = lat.sixtieths,
  observer.latitudeSec = lat.thirtySixHundredths;

  // Degrees counted toward the zone's side, all the way round when the
  // place lies on the other side.
  const double towardZoneSide = observer.timeZone < 0 ? site.longitude : -site.longitude;
  constexpr long long kCircle = 360 * kHundredthsPerDegree;
  long long longitude = std::llround(towardZoneSide * kHundredthsPerDegree) % kCircle;
  // The remainder keeps the sign of a negative number. With a zone east of Greenwich and a
  // longitude of -5, adding the circle gives 355.
  if (longitude < 0) longitude += kCircle;
  const Parts lon = PartsOf(longitude, 1);
  observer.longitudeDeg = lon.whole, observer.longitudeMin = lon.sixtieths,
  observer.longitudeSec = lon.thirtySixHundredths;
  return observer;
}

EverydaySite SiteOf(const ObserverSettings& o) {
  EverydaySite site;
  site.latitude = SumOfParts<double>(o.latitudeDeg, o.latitudeMin, o.latitudeSec);
  const double magnitude = SumOfParts<double>(o.longitudeDeg, o.longitudeMin, o.longitudeSec);
  // Undoes the all-the-way-round count: 355 with a negative timeZone comes back as -5. Exactly
  // half a circle is reported as 180, never -180.
  double east = std::remainder(o.timeZone < 0 ? magnitude : -magnitude, 360.0);
  if (east == -180) east = 180;
  site.longitude = east == 0 ? 0 : east;
  site.utcOffsetHours = o.timeZone == 0 ? 0 : -static_cast<double>(o.timeZone);
  return site;
}

std::string UtcOffsetText(double hours) {
  const double minutes = hours * 60;
  const double whole = std::round(minutes);
  char text[48];
  // The tolerance is wider than in ParseUtcOffset because the offset may have passed through the
  // single-precision timeZone: 5:20 returns as about 320.00001 minutes. Other values, such as
  // 5.33, are printed as a plain number.
  if (std::isfinite(hours) && std::fabs(hours) <= 24 && std::fabs(minutes - whole) < 1e-3) {
    const long long m = std::llabs(std::llround(whole));
    const char sign = whole < 0 ? '-' : '+';
    if (m % 60 == 0) {
      std::snprintf(text, sizeof text, "UTC%c%lld", sign, m / 60);
    } else {
      std::snprintf(text, sizeof text, "UTC%c%lld:%02lld", sign, m / 60, m % 60);
    }
  } else {
    std::snprintf(text, sizeof text, "UTC%+g", hours);
  }
  return text;
}

std::string SiteText(const EverydaySite& site) {
  // Rounded first, so that a value just below zero is not shown as
  // "0.0000 S".
  const auto rounded = [](double x) {
    const double r = std::round(x * 10000) / 10000;
    return r == 0 ? 0.0 : r;
  };
  const double lat = rounded(site.latitude), lon = rounded(site.longitude);
  char text[96];
  std::snprintf(text, sizeof text, "%.4f %c, %.4f %c, ", std::fabs(lat), lat < 0 ? 'S' : 'N', std::fabs(lon),
                lon < 0 ? 'W' : 'E');
  return text + UtcOffsetText(site.utcOffsetHours);
}

std::string DmsText(double degrees, char positive, char negative) {
  // Rounding to whole seconds first keeps 60 from appearing in a field. 48.51 gives 174636
  // seconds, shown as 48, 30 and 36; for 48.5 the zero seconds are left out.
  const long long seconds = std::llround(std::fabs(degrees) * 3600);
  char text[64];
  if (seconds % 60 == 0) {
    std::snprintf(text, sizeof text, "%lld\xC2\xB0%lld'%c", seconds / 3600, seconds % 3600 / 60,
                  degrees < 0 && seconds != 0 ? negative : positive);
  } else {
    std::snprintf(text, sizeof text, "%lld\xC2\xB0%lld'%lld\"%c", seconds / 3600, seconds % 3600 / 60, seconds % 60,
                  degrees < 0 ? negative : positive);
  }
  return text;
}

}  // namespace korvelin
