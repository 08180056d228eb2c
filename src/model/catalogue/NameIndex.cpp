#include "model/catalogue/NameIndex.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "text/CodePage.h"
#include "text/NumberParsing.h"

namespace korvelin {

namespace {

// The ASCII letter of each Latin letter with an accent from U+00C0 to U+017F
// ('\0' for what is no letter there); ligatures give two.
const char* LetterWithoutAccent(char32_t c) {
  static constexpr std::array<const char*, 64> kLatin1 = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",  // C0
      "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",  // D0
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",  // E0
      "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y",  // F0
  };
  // U+0100 to U+017F: pairs of capital and small letters of one base.
  static constexpr const char* kExtendedA =
      "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
  if (c >= 0xC0 && c <= 0xFF) return kLatin1[c - 0xC0];
  if (c >= 0x100 && c <= 0x17F) {
    static thread_local char one[2] = {0, 0};
    one[0] = kExtendedA[c - 0x100];
    return one;
  }
  return "";
}

// The Greek letters by their names in full (and the other spellings of the
// abbreviation), and as the letters themselves.
struct Greek {
  const char* word;
  const char* abbreviation;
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

}  // namespace

std::string NameKey(std::string_view name) {
  // Letters without accents, upper case, split into words at blanks.
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < name.size();) {
    const char32_t c = NextUtf8Character(name, i);
    if (c == U' ' || c == U'\t') {
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    bool greek = false;
    for (const Greek& g : kGreek) {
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
  for (std::size_t i = 0; i < kept.size();) {
    if (kept[i] < '0' || kept[i] > '9') {
      key += kept[i++];
      continue;
    }
    std::size_t end = i;
    while (end < kept.size() && kept[end] >= '0' && kept[end] <= '9') ++end;
    std::size_t first = i;
    while (first + 1 < end && kept[first] == '0') ++first;
    key.append(kept, first, end - first);
    i = end;
  }
  return key;
}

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
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](std::string_view a, std::string_view b) { return KeyOf(a) < KeyOf(b); });
  }
}

std::optional<IndexedObject> NameIndex::Find(std::string_view typed) const {
  const std::string key = NameKey(typed);
  if (key.empty()) return std::nullopt;
  const auto it = std::lower_bound(lines_.begin(), lines_.end(), key,
                                   [](std::string_view line, const std::string& k) { return KeyOf(line) < k; });
  if (it == lines_.end() || KeyOf(*it) != key) return std::nullopt;
  IndexedObject object;
  ReadFloatText(Field(*it, 1), object.raHours);
  ReadFloatText(Field(*it, 2), object.decDegrees);
  object.hasMagnitude = ReadFloatText(Field(*it, 3), object.magnitude);
  object.name = std::string(Field(*it, 4));
  return object;
}

}  // namespace korvelin
