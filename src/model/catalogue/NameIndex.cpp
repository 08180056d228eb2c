/*
 * Turns typed names into lookup keys and answers queries from a tab-separated text index. The
 * constructor keeps the whole text and cuts it into one view per accepted line, sorted by key;
 * numbers are parsed from those lines afresh at each query. NameKey is applied to the typed side
 * only, so the keys in the text must already have its form to be found. Find and Designations
 * reach a line by binary search, while DesignationsNear scans for the nearest place and then
 * passes that line's key to Designations.
 */
#include "model/catalogue/NameIndex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "text/CodePage.h"
#include "text/NumberParsing.h"

namespace korvelin {

namespace {

// The ASCII letters of a Latin letter with an accent from U+00C0 to U+017F
// (empty for what is no letter there); ligatures give two.
std::string LetterWithoutAccent(char32_t c) {
  // Indexed by the distance from U+00C0: é (U+00E9) is entry 41, "e". The two empty entries are
  // the signs × and ÷, which sit among the letters.
  static constexpr std::array<std::string_view, 64> kLatin1 = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",  // C0
      "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",  // D0
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  // E0
      "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",  // F0
  };
  // U+0100 to U+017F: pairs of capital and small letters of one base.
  static constexpr std::string_view kExtendedA =
      "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
  // The tables have 64 and 128 entries, exactly the two ranges tested here, so neither index can
  // run past its table. U+0160, for example, is offset 96 in the second, an S.
  if (c >= 0xC0 && c <= 0xFF) return std::string(kLatin1[c - 0xC0]);
  if (c >= 0x100 && c <= 0x17F) {
    std::string letter(1, kExtendedA[c - 0x100]);
    return letter;
  }
  // Nothing comes back for any other character, so NameKey drops it.
  return {};
}

// The Greek letters by their names in full (and the other spellings of the
// abbreviation), and as the letters themselves.
struct Greek {
  const char* word;
  const char* abbreviation;
  // 0 marks an entry that is only another spelling and has no character of its own.
  char32_t letter;
};
constexpr std::array<Greek, 25> kGreek{{
    {"ALPHA", "ALF", U'α'},  {"ALP", "ALF", 0},      {"BETA", "BET", U'β'},   {"GAMMA", "GAM", U'γ'},
    {"DELTA", "DEL", U'δ'},  {"EPSILON", "EPS", U'ε'}, {"ZETA", "ZET", U'ζ'}, {"ETA", "ETA", U'η'},
    {"THETA", "THE", U'θ'},  {"IOTA", "IOT", U'ι'},  {"KAPPA", "KAP", U'κ'},  {"LAMBDA", "LAM", U'λ'},
    {"MU", "MU", U'μ'},      {"NU", "NU", U'ν'},     {"XI", "XI", U'ξ'},      {"OMICRON", "OMI", U'ο'},
    {"PI", "PI", U'π'},      {"RHO", "RHO", U'ρ'},   {"SIGMA", "SIG", U'σ'},  {"TAU", "TAU", U'τ'},
    {"UPSILON", "UPS", U'υ'}, {"PHI", "PHI", U'φ'},  {"CHI", "CHI", U'χ'},    {"PSI", "PSI", U'ψ'},
    {"OMEGA", "OME", U'ω'},
}};

// A missing field and an empty one both give an empty view, so callers cannot tell them apart. The
// result points into the line and copies nothing.
std::string_view Field(std::string_view line, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < index; ++k) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  const std::size_t end = line.find('\t', start);
  return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string_view KeyOf(std::string_view line) { return line.substr(0, line.find('\t')); }

// What follows the key: the object itself, alike on every line that names it.
std::string_view ObjectOf(std::string_view line) {
  // The view starts at the tab and is compared byte for byte, so two lines count as one object
  // only when place, magnitude and name are written identically.
  const std::size_t tab = line.find('\t');
  return tab == std::string_view::npos ? std::string_view{} : line.substr(tab);
}

// The rank of a key that is a catalogue designation (letters, then only
// digits), and its letters; -1 for any other key.
constexpr std::string_view kDesignations[] = {"M", "NGC", "IC", "HR"};
// The rank is also the index into kDesignations, and its order is the order of the results. M31
// gives 0 and NGC224 gives 1; a bare M has no digit and MU1 has a letter after the M, so both give
// -1.
int DesignationRank(std::string_view key) {
  for (std::size_t r = 0; r < std::size(kDesignations); ++r) {
    const std::string_view letters = kDesignations[r];
    if (key.size() > letters.size() && key.substr(0, letters.size()) == letters &&
        key.find_first_not_of("0123456789", letters.size()) == std::string_view::npos)
      return static_cast<int>(r);
  }
  return -1;
}

}  // namespace

// Word breaks matter only to the Greek-letter step and are lost afterwards: "Alpha Ori" becomes
// the words ALPHA and ORI, then ALF and ORI, then ALFORI.
std::string NameKey(std::string_view name) {
  // Letters without accents, upper case, split into words at blanks.
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < name.size();) {
    const char32_t c = NextUtf8Character(name, i);
    if (c == U' ' || c == U'\t') {
      // A new word starts only after a non-empty one, so leading or repeated blanks never leave
      // the first word empty for the Greek step below.
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    bool greek = false;
    for (const Greek& g : kGreek) {
      // The test for 0 keeps a NUL character from matching the ALP entry. The final form of sigma
      // counts as sigma.
      if (g.letter != 0 && (c == g.letter || (c == U'ς' && g.letter == U'σ'))) {
        words.back() += g.abbreviation;
        greek = true;
      }
    }
    if (greek) continue;
    std::string letter;
    if (c < 0x80) {
      letter.assign(1, static_cast<char>(c));
    } else {
      letter = LetterWithoutAccent(c);
    }
    for (char& ch : letter) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    words.back() += letter;
  }
  // A first word that names a Greek letter, with any digit after it.
  if (!words.empty()) {
    std::string& first = words.front();
    std::size_t letters = 0;
    while (letters < first.size() && first[letters] >= 'A' && first[letters] <= 'Z') ++letters;
    // Also true when no digit follows. ALPHA1 splits into ALPHA and 1 and becomes ALF1. The whole
    // word must equal an entry, so the ETA within BETA is not taken for a letter.
    const bool digitsAfter = std::all_of(first.begin() + static_cast<std::ptrdiff_t>(letters), first.end(),
                                         [](char ch) { return ch >= '0' && ch <= '9'; });
    if (digitsAfter) {
      const std::string word = first.substr(0, letters);
      for (const Greek& g : kGreek) {
        if (word == g.word) {
          first = g.abbreviation + first.substr(letters);
          break;
        }
      }
    }
  }
  // Only A-Z and 0-9.
  std::string kept;
  for (const std::string& word : words) {
    for (char ch : word) {
      if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) kept += ch;
    }
  }
  // Every run of digits without its leading zeros (a run of zeros is 0).
  std::string key;
  // The words are already joined here, so digits of neighbouring words form one run: "M 3 1" is
  // M31.
  for (std::size_t i = 0; i < kept.size();) {
    if (kept[i] < '0' || kept[i] > '9') {
      key += kept[i++];
      continue;
    }
    std::size_t end = i;
    while (end < kept.size() && kept[end] >= '0' && kept[end] <= '9') ++end;
    // Stops one short of the end, so the last digit survives: 0224 gives 224 and 000 gives 0.
    std::size_t first = i;
    while (first + 1 < end && kept[first] == '0') ++first;
    key.append(kept, first, end - first);
    i = end;
  }
  return key;
}

// The entries in lines_ are views into bytes_, so that text must not change once they are taken.
NameIndex::NameIndex(std::string bytes) : bytes_(std::move(bytes)) {
  const std::string_view all(bytes_);
  std::size_t at = 0;
  while (at < all.size()) {
    std::size_t end = all.find('\n', at);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    if (line.empty() || line.front() == '#') continue;
    float ra = 0, dec = 0;
    // A usable line needs a key, two readable coordinates and a name. The magnitude is not
    // checked, since Find reports through hasMagnitude whether it could be read.
    if (Field(line, 4).empty() || KeyOf(line).empty() || !ReadFloatText(Field(line, 1), ra) ||
        !ReadFloatText(Field(line, 2), dec)) {
      ++badLines_;
      continue;
    }
    lines_.push_back(line);
  }
  // Sorted as written; sorted again so that a hand-edited file still works.
  if (!std::is_sorted(lines_.begin(), lines_.end(),
                      [](std::string_view a, std::string_view b) { return KeyOf(a) < KeyOf(b); })) {
    // Lookups by lower_bound depend on this order. Being stable, the sort leaves lines with equal
    // keys in file order, and Find returns the first of them.
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](std::string_view a, std::string_view b) { return KeyOf(a) < KeyOf(b); });
  }
}

std::optional<IndexedObject> NameIndex::Find(std::string_view typed) const {
  const std::string key = NameKey(typed);
  if (key.empty()) return std::nullopt;
  const auto it = std::lower_bound(lines_.begin(), lines_.end(), key,
                                   [](std::string_view line, const std::string& k) { return KeyOf(line) < k; });
  // lower_bound gives the first key not less than the one sought, which may be a different one: a
  // search for M3 could stop at M31.
  if (it == lines_.end() || KeyOf(*it) != key) return std::nullopt;
  IndexedObject object;
  // The results can be ignored because the constructor kept only lines where both numbers read.
  ReadFloatText(Field(*it, 1), object.raHours);
  ReadFloatText(Field(*it, 2), object.decDegrees);
  object.hasMagnitude = ReadFloatText(Field(*it, 3), object.magnitude);
  object.name = std::string(Field(*it, 4));
  return object;
}

std::vector<std::string> NameIndex::Designations(std::string_view typed) const {
  const std::string key = NameKey(typed);
  if (key.empty()) return {};
  const auto it = std::lower_bound(lines_.begin(), lines_.end(), key,
                                   [](std::string_view line, const std::string& k) { return KeyOf(line) < k; });
  if (it == lines_.end() || KeyOf(*it) != key) return {};
  // The index has no list of an object's keys: every line of the same
  // object is one of them.
  const std::string_view object = ObjectOf(*it);
  std::vector<std::pair<int, std::string_view>> found;
  for (std::string_view line : lines_) {
    const std::string_view k = KeyOf(line);
    const int rank = DesignationRank(k);
    if (rank >= 0 && ObjectOf(line) == object) found.emplace_back(rank, k);
  }
  // The scan ran in key order, and a stable sort by rank keeps that order within each catalogue.
  // It is byte order, so NGC1000 comes before NGC224.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [rank, k] : found) {
    const std::string_view letters = kDesignations[static_cast<std::size_t>(rank)];
    out.push_back(std::string(letters) + " " + std::string(k.substr(letters.size())));
  }
  return out;
}

std::vector<std::string> NameIndex::DesignationsNear(float raHours, float decDegrees, double degrees,
                                                     float magnitude) const {
  constexpr double kRadians = 3.14159265358979323846 / 180;
  const double ra0 = raHours * 15.0 * kRadians, dec0 = decDegrees * kRadians;
  // Separations are compared as cosines, where larger means nearer, so the search limit is the
  // starting value to beat.
  double best = std::cos(degrees * kRadians);
  std::string_view nearest;
  double nearestOff = 0;
  for (std::string_view line : lines_) {
    if (DesignationRank(KeyOf(line)) < 0) continue;
    float ra = 0, dec = 0;
    ReadFloatText(Field(line, 1), ra);
    ReadFloatText(Field(line, 2), dec);
    const double d = dec * kRadians;
    // The cosine of the angle between the two places on the sphere; 15 turns hours of right
    // ascension into degrees.
    const double c = std::sin(dec0) * std::sin(d) + std::cos(dec0) * std::cos(d) * std::cos(ra * 15.0 * kRadians - ra0);
    float m = 99;
    ReadFloatText(Field(line, 3), m);
    const double off = std::abs(static_cast<double>(m) - magnitude);
    // A line wins when it is clearly nearer, when it ties in place and is closer in magnitude, or
    // when it is the first within the limit. The 1e-12 absorbs rounding; around zero separation it
    // amounts to about 0.3 arcseconds.
    if (c > best + 1e-12 || (c >= best - 1e-12 && !nearest.empty() && off < nearestOff) ||
        (c >= best && nearest.empty()))
      best = c, nearest = line, nearestOff = off;
  }
  // A key such as NGC224 passes through NameKey unchanged, so this lookup finds the object again
  // and returns all its designations, not just the one that was nearest.
  return nearest.empty() ? std::vector<std::string>{} : Designations(KeyOf(nearest));
}

}  // namespace korvelin
