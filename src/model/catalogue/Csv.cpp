#include "model/catalogue/Csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "text/CodePage.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"

namespace korvelin {

namespace {

// --- Folding into the code page ------------------------------------------------

// The capital of a letter, for the scripts whose letters the code page has
// some of (Latin and Greek); every other character is its own capital.
char32_t CapitalOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c == 0xB5) return 0x39C;  // micro sign: Greek capital mu
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';  // dotless i
  if (c == 0x17F) return 'S';  // long s
  // Latin Extended-A pairs its letters as capital then small, on even codes
  // from U+0100 and on odd codes from U+0139 to U+0148 and U+0179 to U+017E.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  if (c == 0x219 || c == 0x21B) return c - 1;  // s and t with comma below
  if (c == 0x3C2) return 0x3A3;                // final sigma
  if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
  return c;
}

// Plain capitals of the Latin letters from U+00C0 to U+017F, in both cases;
// '\0' where there is no letter (the multiplication and division signs, and
// the letters spelled with two plain letters, below).
using std::string_view_literals::operator""sv;
constexpr std::string_view kPlainLetters =
    // U+00C0 to U+00FF
    "AAAAAA\0CEEEEIIII"
    "DNOOOOO\0OUUUUY\0\0"
    "AAAAAA\0CEEEEIIII"
    "DNOOOOO\0OUUUUY\0Y"
    // U+0100 to U+017F
    "AAAAAACCCCCCCCDD"
    "DDEEEEEEEEEEGGGG"
    "GGGGHHHHIIIIIIII"
    "II\0\0JJKKKLLLLLLL"
    "LLLNNNNNNNNNOOOO"
    "OO\0\0RRRRRRSSSSSS"
    "SSTTTTTTUUUUUUUU"
    "UUUUWWYYYZZZZZZS"sv;
static_assert(kPlainLetters.size() == 0x180 - 0xC0, "one plain letter for every code");

// A letter the code page lacks as its plain capital(s); empty for any other
// character.
std::string_view PlainCapitals(char32_t c) {
  switch (c) {
    case 0xC6:
    case 0xE6:
      return "AE";
    case 0xDE:
    case 0xFE:
      return "TH";
    case 0x132:
    case 0x133:
      return "IJ";
    case 0x152:
    case 0x153:
      return "OE";
    case 0x218:
    case 0x219:
      return "S";
    case 0x21A:
    case 0x21B:
      return "T";
    default:
      break;
  }
  if (c < 0xC0 || c >= 0x180) return {};
  const std::string_view letter = kPlainLetters.substr(c - 0xC0, 1);
  return letter[0] == '\0' ? std::string_view{} : letter;
}

bool IsSmallLetter(char32_t c) { return CapitalOf(c) != c; }

// One character onto `out` in the code page, as a capital when `capital`.
void AppendFolded(std::string& out, char32_t c, bool capital) {
  // Blanks, quotes and dashes of typesetting, and the controls.
  if (c == '\t' || c == '\r' || c == '\n' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
      c == 0x3000) {
    out += ' ';
    return;
  }
  if ((c >= 0x300 && c <= 0x36F) || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF)
    return;  // combining accents and invisible joiners
  if (c == 0x2018 || c == 0x2019 || c == 0x201A || c == 0x201B || c == 0x2032 || c == 0xB4) {
    out += '\'';
    return;
  }
  if (c == 0x201C || c == 0x201D || c == 0x201E || c == 0x201F || c == 0x2033) {
    out += '"';
    return;
  }
  if ((c >= 0x2010 && c <= 0x2015) || c == 0x2212) {
    out += '-';
    return;
  }
  if (c == 0x2026) {
    out += "...";
    return;
  }
  if (c == 0xD7) {
    out += capital ? 'X' : 'x';
    return;
  }
  if (c == kNotUtf8 || c < 0x20 || c == 0x7F) {
    out += '?';
    return;
  }
  // The code page's sharp s (225) is drawn as, and serves for, a beta.
  if (c == 0x3B2 || c == 0x392) {
    out += static_cast<char>(225);
    return;
  }
  const char32_t wanted = capital ? CapitalOf(c) : c;
  int code = UnicodeToCp437(wanted);
  if (code < 0 && wanted != c) code = UnicodeToCp437(c);  // à: the page has no À
  if (code >= 0) {
    out += static_cast<char>(code);
    return;
  }
  const std::string_view plain = PlainCapitals(c);
  if (plain.empty()) {
    out += '?';
    return;
  }
  const bool small = !capital && IsSmallLetter(c);
  for (char p : plain) out += small ? static_cast<char>(p - 'A' + 'a') : p;
}

void FoldInto(std::string& out, std::string_view utf8, bool capital) {
  out.clear();
  for (std::size_t i = 0; i < utf8.size();) AppendFolded(out, NextUtf8Character(utf8, i), capital);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// --- Records -------------------------------------------------------------------

// The records of a list, one at a time, into fields that are reused from
// record to record (their text is replaced, their room kept).
class RecordReader {
 public:
  RecordReader(std::string_view text, std::size_t start, int line) : text_(text), pos_(start), line_(line) {}
  void SetSeparator(char c) { separator_ = c; }
  bool AtEnd() const { return pos_ >= text_.size(); }
  int line() const { return line_; }

  // The most fields a record keeps: far more than any list has columns,
  // few enough that a line of nothing but separators costs little.
  static constexpr std::size_t kMostFields = 1024;

  // The next record: its first kMostFields fields in fields[0 .. count), how
  // many it has in all and whether one beyond those kept has text, the
  // physical line it starts on, whether any field was quoted and whether a
  // quote was still open at the end of the text. False at the end of the
  // text.
  struct Record {
    std::size_t count = 0;
    std::size_t total = 0;
    bool textDropped = false;
    int line = 0;
    bool quoted = false;
    bool unclosed = false;
  };
  bool Next(std::vector<std::string>& fields, Record& record) {
    if (AtEnd()) return false;
    record = Record{};
    record.line = line_;
    for (;;) {
      const bool keep = record.count < kMostFields;
      if (keep && record.count == fields.size()) fields.emplace_back();
      std::string& field = keep ? fields[record.count++] : dropped_;
      ++record.total;
      field.clear();
      while (pos_ < text_.size() && IsFieldBlank(text_[pos_])) ++pos_;
      std::size_t kept = 0;  // characters of quoted text, which trimming leaves alone
      if (pos_ < text_.size() && text_[pos_] == '"') {
        record.quoted = true;
        ++pos_;
        for (;;) {
          if (pos_ >= text_.size()) {
            record.unclosed = true;
            break;
          }
          const char c = text_[pos_];
          if (c == '"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
              field += '"';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          if (c == '\r' || c == '\n') {
            field += ' ';
            SkipLineEnd();
            continue;
          }
          field += c;
          ++pos_;
        }
        kept = field.size();
      }
      // Unquoted text, or what follows a closing quote up to the separator.
      while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == separator_ || c == '\r' || c == '\n') break;
        field += c;
        ++pos_;
      }
      while (field.size() > kept && IsFieldBlank(field.back())) field.pop_back();
      if (!keep && !field.empty()) record.textDropped = true;
      if (pos_ < text_.size() && text_[pos_] == separator_) {
        ++pos_;
        continue;
      }
      SkipLineEnd();
      return true;
    }
  }

  // Passes over a line end (CR LF, LF or CR), counting it.
  void SkipLineEnd() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
      ++pos_;
    } else {
      return;
    }
    ++line_;
  }

  // Passes over the rest of the line, line end included.
  void SkipLine() {
    while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
    SkipLineEnd();
  }

  // The rest of the current line, without its line end.
  std::string_view RestOfLine() const {
    std::size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    return text_.substr(pos_, end - pos_);
  }

 private:
  bool IsFieldBlank(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }
  std::string_view text_;
  std::string dropped_;  // a field beyond those kept
  std::size_t pos_ = 0;
  int line_ = 1;
  char separator_ = ',';
};

// The separator of a header line: a comma, a semicolon or a tab, whichever
// stands most often outside quotes (a comma when there is none).
char SeparatorOf(std::string_view header) {
  int commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (char c : header) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

// --- Columns -------------------------------------------------------------------

enum class Role { kNone, kName, kRa, kDec, kMagnitude };

// A header text reduced to its lower-case letters and digits, with a degree
// sign read as "deg": "RA (deg)", "ra_deg", "RAdeg" and "RA [°]" all give
// "radeg".
std::string HeaderKey(std::string_view header) {
  std::string key;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const auto c = static_cast<unsigned char>(header[i]);
    if (c == 0xC2 && i + 1 < header.size() &&
        (static_cast<unsigned char>(header[i + 1]) == 0xB0 || static_cast<unsigned char>(header[i + 1]) == 0xBA)) {
      key += "deg";
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      key += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      key += static_cast<char>(c);
    }
  }
  return key;
}

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (key == n) return true;
  return false;
}

// A key made of one of the stems and one of the unit endings.
bool StemAndUnit(std::string_view key, std::initializer_list<std::string_view> stems,
                 std::initializer_list<std::string_view> units) {
  for (std::string_view stem : stems) {
    if (key.substr(0, stem.size()) != stem) continue;
    if (IsOneOf(key.substr(stem.size()), units)) return true;
  }
  return false;
}

// The names other programs give their columns. The rank orders the names a
// list may hold more than one of (a "Name" is taken before an "ID"); the
// others of a kind stand in, in rank order, for a name field left empty.
struct ColumnRole {
  Role role = Role::kNone;
  int rank = 0;
  RaUnit unit = RaUnit::kFromList;  // of a right ascension column: what its header says
  std::string_view prefix;          // of a catalogue number column: the letters a bare number needs
};
ColumnRole ListColumnRole(std::string_view header) {
  const std::string key = HeaderKey(header);
  static constexpr std::string_view kNames[] = {
      "name",  "commonname", "propername", "objectname", "objname",    "object", "obj",     "target",
      "star",  "label",      "objekt",     "nom",        "designation", "desig", "identifier", "ident",
      "id",    "catalog",    "catalogue",  "catalogname", "catalogid",  "catalogueid"};
  for (std::size_t r = 0; r < std::size(kNames); ++r)
    if (key == kNames[r]) return {Role::kName, static_cast<int>(r), RaUnit::kFromList, {}};
  // Catalogue numbers ("Messier#", "HR", "NGC no"): a bare number in them is
  // an object only with the catalogue's letters (1708 under "HR" is HR 1708).
  static constexpr struct {
    std::string_view stem, prefix;
  } kCatalogues[] = {{"messier", "M"}, {"m", "M"},     {"caldwell", "C"}, {"ngc", "NGC"},       {"ic", "IC"},
                     {"hr", "HR"},     {"bs", "HR"},    {"bsc", "HR"},     {"hd", "HD"},         {"hip", "HIP"},
                     {"hipparcos", "HIP"}, {"sao", "SAO"}, {"pgc", "PGC"}, {"ugc", "UGC"},       {"gj", "GJ"},
                     {"bayer", ""},    {"flamsteed", ""}};
  for (std::size_t r = 0; r < std::size(kCatalogues); ++r)
    if (StemAndUnit(key, {kCatalogues[r].stem}, {"", "no", "nr", "num", "number"}))
      return {Role::kName, 100 + static_cast<int>(r), RaUnit::kFromList, kCatalogues[r].prefix};
  const std::initializer_list<std::string_view> kRaStems = {
      "rightascension", "ascensiondroite", "rektaszension", "raj2000", "ra2000", "raicrs", "rekt", "ra"};
  if (StemAndUnit(key, kRaStems, {""})) return {Role::kRa, 0, RaUnit::kFromList, {}};
  if (StemAndUnit(key, kRaStems, {"h", "hr", "hrs", "hour", "hours", "hms", "hhmmss"}))
    return {Role::kRa, 0, RaUnit::kHours, {}};
  if (StemAndUnit(key, kRaStems, {"deg", "degs", "degree", "degrees"})) return {Role::kRa, 0, RaUnit::kDegrees, {}};
  if (StemAndUnit(key,
                  {"declination", "declinaison", "deklination", "dekl", "decj2000", "dej2000", "dec2000", "de2000",
                   "decicrs", "deicrs", "decl", "dec", "de"},
                  {"", "d", "deg", "degs", "degree", "degrees", "dms", "ddmmss"}))
    return {Role::kDec, 0, RaUnit::kFromList, {}};
  static constexpr std::string_view kMagnitudes[] = {"mag",        "magnitude",         "vmag",       "magv",
                                                     "vmagnitude", "visualmagnitude",   "visualmag",  "mv",
                                                     "appmag",     "apparentmagnitude", "helligkeit", "v"};
  for (std::size_t r = 0; r < std::size(kMagnitudes); ++r)
    if (key == kMagnitudes[r]) return {Role::kMagnitude, static_cast<int>(r), RaUnit::kFromList, {}};
  return {};
}

// Headers of a coordinate split over columns ("RAh", "RAm", "RAs"): taking
// the hours alone would put every object up to an hour off.
bool IsSplitCoordinate(std::string_view key) {
  return IsOneOf(key, {"ram", "ramin", "ras", "rasec", "dem", "demin", "decm", "decmin", "des", "desec", "decs",
                       "decsec"});
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// --- Numbers and angles ------------------------------------------------------

// The field's number text: a decimal comma read as a point where commas do
// not separate the fields.
void NumberTextOf(std::string_view field, char separator, std::string& out) {
  out.assign(Trimmed(field));
  if (separator == ',') return;
  const std::size_t comma = out.find(',');
  if (comma != std::string::npos && out.find(',', comma + 1) == std::string::npos && out.find('.') == std::string::npos)
    out[comma] = '.';
}

// What sets the parts of a sexagesimal value apart: blanks, colons, the unit
// letters h m s d and the degree, minute and second signs. Returns the
// length of the mark at text[i], 0 when there is none.
std::size_t PartMarkLength(std::string_view text, std::size_t i) {
  const char c = text[i];
  if (c == ' ' || c == '\t' || c == ':' || c == '\'' || c == '"' || c == 'h' || c == 'H' || c == 'm' || c == 'M' ||
      c == 's' || c == 'S' || c == 'd' || c == 'D')
    return 1;
  const std::string_view rest = text.substr(i);
  for (std::string_view sign : {"\xC2\xB0", "\xC2\xBA", "\xE2\x80\xB2", "\xE2\x80\xB3"})  // ° º ′ ″
    if (rest.substr(0, sign.size()) == sign) return sign.size();
  return 0;
}

// What a value says of its own unit: "5h34m" is hours and "83.8°" degrees
// in any column.
enum class OwnUnit { kNone, kHours, kDegrees };

struct Angle {
  double value = 0;  // double precision
  float exact = 0;   // single precision, of a decimal number rounded once from its text
  bool inParts = false;
  OwnUnit unit = OwnUnit::kNone;
  std::string carried;  // a minute or second of 60 carried into the next unit, in words
};

// An angle or a time: a decimal number, or one to three parts (whole units,
// minutes, seconds; "5:35:17.3", "5 35 17.3", "5h 34.5m", "-5°23′28″",
// "05 35.3") with one sign in front for the whole value, so that "-00:30:00"
// is half a unit below zero. A minute or second from 60 to below 60.5 (60,
// or 59.99 a program rounded up) is carried into the unit above, as what it
// stands for, with a note. Returns what is wrong, or "" when the text is an
// angle. `what` names the value in the messages.
std::string ReadAngle(std::string_view text, const std::string& what, Angle& angle) {
  angle = Angle{};
  if (text.empty()) return "no " + what;
  if (ReadFloatText(text, angle.exact)) {
    angle.value = ParseNumber(text);
    return {};
  }
  std::string notAngle =
      what + " " + Quoted(text) + " is neither a number nor " + (what == "declination" ? "d:m:s" : "h:m:s");
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  } else if (text.substr(0, 3) == "\xE2\x88\x92") {  // minus sign
    negative = true;
    i = 3;
  }
  while (i < text.size() && IsBlank(text[i])) ++i;
  std::array<std::string_view, 3> parts{};
  std::size_t count = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ++i;
    const std::string_view part = text.substr(start, i - start);
    if (part.find_first_of("0123456789") == std::string_view::npos || part.find('.') != part.rfind('.'))
      return notAngle;
    if (count == parts.size()) return what + " " + Quoted(text) + " has more than three parts";
    parts[count++] = part;
    std::size_t marks = 0;
    while (i < text.size()) {
      const std::size_t n = PartMarkLength(text, i);
      if (n == 0) break;
      const char c = text[i];
      if (c == 'h' || c == 'H') angle.unit = OwnUnit::kHours;
      if (c == 'd' || c == 'D' || n == 2) angle.unit = OwnUnit::kDegrees;  // d, ° or º
      i += n;
      ++marks;
    }
    if (marks == 0 && i < text.size()) return notAngle;
  }
  if (count == 0) return what + " " + Quoted(text) + " is not a number";
  if (count == 1) {
    // A decimal number with its unit ("83.8°", "5.5h").
    std::string number(negative ? "-" : "");
    number += parts[0];
    if (!ReadFloatText(number, angle.exact)) return what + " " + Quoted(text) + " is not a number";
    angle.value = ParseNumber(number);
    return {};
  }
  angle.inParts = true;
  for (std::size_t k = 0; k + 1 < count; ++k)
    if (parts[k].find('.') != std::string_view::npos)
      return what + " " + Quoted(text) + " has a fraction before its last part";
  static constexpr std::string_view kPartNames[] = {"", "minutes", "seconds"};
  double sum = 0;
  double scale = 1;
  for (std::size_t k = 0; k < count; ++k) {
    const double part = ParseNumber(parts[k]);
    if (k > 0 && part >= 60) {
      if (part >= 60.5)
        return std::string(kPartNames[k]) + " of " + what + " " + Quoted(text) + " are more than 60";
      angle.carried = what + " " + Quoted(text) + ": " + std::string(parts[k]) + " " + std::string(kPartNames[k]) +
                      " carried into the " + (k == 2 ? "minutes" : what == "declination" ? "degrees" : "hours");
    }
    sum += part / scale;
    scale *= 60;
  }
  angle.value = negative ? -sum : sum;
  angle.exact = static_cast<float>(angle.value);
  return {};
}

// --- Export ----------------------------------------------------------------------

void AppendListField(std::string& out, std::string_view text) {
  const bool quote = text.empty() || text.find_first_of(",;\"\r\n\t") != std::string_view::npos ||
                     IsBlank(text.front()) || IsBlank(text.back()) || text.front() == '#';
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string CodePageText(std::string_view utf8) {
  std::string out;
  FoldInto(out, utf8, false);
  return out;
}

std::string FoldedName(std::string_view utf8) {
  std::string out;
  FoldInto(out, utf8, true);
  return StorableName(Trimmed(out));
}

namespace {

// Which field is what, however it was found: by the header's names, by the
// content of the first rows, or from the options.
struct Layout {
  struct NameField {
    int index = -1;
    std::string_view prefix;  // the catalogue letters a bare number takes
  };
  std::vector<NameField> names;  // the name, then those that stand in when it is empty
  int ra = -1, dec = -1, magnitude = -1;
  RaUnit raUnit = RaUnit::kFromList;  // as the header says
  std::size_t headerFields = 0;       // 0 without a header row
};

// The fields of the record being read, with an empty one for each the
// record lacks.
class FieldsOf {
 public:
  FieldsOf(const std::vector<std::string>& fields, const RecordReader::Record& record)
      : fields_(fields), record_(record) {}
  std::string_view operator[](int k) const {
    return k >= 0 && static_cast<std::size_t>(k) < record_.count ? std::string_view(fields_[static_cast<std::size_t>(k)])
                                                                 : std::string_view{};
  }

 private:
  const std::vector<std::string>& fields_;
  const RecordReader::Record& record_;
};

// The row's name as the catalogue keeps it: from the first name field that
// has text, a bare number given its catalogue's letters.
std::string NameOf(const Layout& layout, const FieldsOf& row) {
  for (const Layout::NameField& field : layout.names) {
    const std::string_view text = Trimmed(row[field.index]);
    if (text.empty()) continue;
    if (!field.prefix.empty() && text.front() >= '0' && text.front() <= '9')
      return FoldedName(std::string(field.prefix) + " " + std::string(text));
    std::string name = FoldedName(text);
    if (!name.empty()) return name;
  }
  return {};
}

// Columns of a list without a header row, told apart by what the first rows
// hold in them.
struct ColumnContent {
  int filled = 0, text = 0, parts = 0, decimals = 0, wholes = 0;
  double low = 0, high = 0;
  bool Coordinate(bool wholesToo) const {
    if (filled == 0 || (parts + decimals) * 10 < filled * 9) return false;
    if (parts > 0) return true;
    return decimals > 0 && (wholesToo || wholes < decimals) && low >= -90 && high <= 360;
  }
  bool Text() const { return text * 2 > filled; }
  bool Magnitude() const { return decimals > 0 && parts == 0 && text * 10 <= filled && low >= -30 && high <= 30; }
  bool Whole() const { return filled > 0 && wholes == filled; }
};

// Takes the columns of a list without a header row from its first rows: the
// first two coordinate columns (sexagesimal or fractional; whole numbers
// only when there are no two such) as right ascension and declination, the
// first text column as the name (else a column of whole numbers), and a
// column of numbers from -30 to 30 as the magnitude. Returns what is missing,
// or "".
std::string GuessColumns(RecordReader reader, char separator, Layout& layout) {
  constexpr std::size_t kMostColumns = 64;
  constexpr int kRowsLookedAt = 200;
  std::vector<ColumnContent> columns;
  std::vector<std::string> fields;
  RecordReader::Record record;
  std::string number;
  for (int rows = 0; rows < kRowsLookedAt && reader.Next(fields, record);) {
    bool blank = true;
    for (std::size_t k = 0; k < std::min(record.count, kMostColumns); ++k) {
      if (columns.size() <= k) columns.resize(k + 1);
      NumberTextOf(fields[k], separator, number);
      if (number.empty()) continue;
      blank = false;
      ColumnContent& c = columns[k];
      Angle angle;
      if (!ReadAngle(number, "value", angle).empty()) {
        ++c.text;
      } else if (angle.inParts || angle.unit != OwnUnit::kNone) {
        ++c.parts;
      } else {
        if (c.decimals == 0) c.low = c.high = angle.value;
        ++c.decimals;
        c.wholes += number.find_first_of(".eE") == std::string::npos;
        c.low = std::min(c.low, angle.value);
        c.high = std::max(c.high, angle.value);
      }
      ++c.filled;
    }
    rows += !blank;
  }
  const int n = static_cast<int>(columns.size());
  auto at = [&columns](int k) -> const ColumnContent& { return columns[static_cast<std::size_t>(k)]; };
  for (bool wholesToo : {false, true}) {
    layout.ra = layout.dec = -1;
    for (int k = 0; k < n && layout.dec < 0; ++k) {
      if (!at(k).Coordinate(wholesToo)) continue;
      (layout.ra < 0 ? layout.ra : layout.dec) = k;
    }
    if (layout.dec >= 0) break;
  }
  if (layout.dec < 0) return "the first row is data, but no two columns of coordinates were found in the first rows";
  auto free = [&layout](int k) { return k != layout.ra && k != layout.dec; };
  int name = -1;
  for (int k = 0; k < n && name < 0; ++k)
    if (free(k) && at(k).Text()) name = k;
  for (int k = 0; k < layout.ra && name < 0; ++k)
    if (at(k).Whole()) name = k;
  if (name < 0) return "the first row is data, but no column of names was found in the first rows";
  layout.names = {{name, {}}};
  for (int k = layout.dec + 1; k < n + layout.dec + 1 && layout.magnitude < 0; ++k) {
    const int c = k % n;  // the columns after the declination first
    if (free(c) && c != name && at(c).Magnitude()) layout.magnitude = c;
  }
  return {};
}

std::string ColumnNumber(int k) { return "column " + std::to_string(k + 1); }

// The text a row names its object by, as typed (a bare number given its
// catalogue's letters), for the name index: its key drops accents and reads
// Greek letters, which folding into the code page would already have changed.
std::string TypedNameOf(const Layout& layout, const FieldsOf& row) {
  for (const Layout::NameField& field : layout.names) {
    const std::string_view text = Trimmed(row[field.index]);
    if (text.empty()) continue;
    if (!field.prefix.empty() && text.front() >= '0' && text.front() <= '9')
      return std::string(field.prefix) + " " + std::string(text);
    return std::string(text);
  }
  return {};
}

// Why a name is not in the index, with what is known to be missing from it.
std::string UnresolvedText(std::string_view typed) {
  std::string text = "no object of the name index is named " + Quoted(typed);
  const std::string key = NameKey(typed);
  if (key.size() > 1 && key[0] == 'C' && key.find_first_not_of("0123456789", 1) == std::string::npos)
    text += " (Caldwell numbers are not in the index; give its NGC or IC number)";
  return text;
}

// An object a good row gives, before the choice of those stored.
struct Candidate {
  int line;
  std::string name;
  std::string uncut;  // the whole name, when it had to be cut
  float ra, dec, magnitude;
  bool hasMagnitude;
};

// A good row's object among those that may be stored: within the faintest
// magnitude asked for, and without a choice by brightness only the first.
void Offer(Candidate c, const ListOptions& options, int most, ListReport& report, std::vector<Candidate>& candidates) {
  if (options.maxMagnitude && !(c.hasMagnitude && c.magnitude <= *options.maxMagnitude)) return;
  ++report.matching;
  if (!options.brightest && static_cast<int>(candidates.size()) >= most) return;
  if (c.name.size() > kListNameLength) {
    c.uncut = std::move(c.name);
    c.name = c.uncut.substr(0, kListNameLength);
    while (!c.name.empty() && c.name.back() == ' ') c.name.pop_back();
  }
  candidates.push_back(std::move(c));
}

// The objects stored: the first, or the brightest (those without a
// magnitude last, in list order), in list order either way.
void StoreChosen(const std::vector<Candidate>& candidates, bool brightest, int most, ListReport& report,
                 Catalogue& catalogue) {
  std::vector<std::size_t> chosen(candidates.size());
  for (std::size_t k = 0; k < chosen.size(); ++k) chosen[k] = k;
  if (brightest && chosen.size() > static_cast<std::size_t>(most)) {
    auto brightness = [&candidates](std::size_t k) {
      return candidates[k].hasMagnitude ? static_cast<double>(candidates[k].magnitude) : 1e300;
    };
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](std::size_t a, std::size_t b) { return brightness(a) < brightness(b); });
    chosen.resize(static_cast<std::size_t>(most));
    std::sort(chosen.begin(), chosen.end());
  }
  if (chosen.size() > static_cast<std::size_t>(most)) chosen.resize(static_cast<std::size_t>(most));
  for (std::size_t k : chosen) {
    const Candidate& c = candidates[k];
    if (!c.uncut.empty())
      report.warnings.push_back({c.line,
                                 "name " + Quoted(Cp437ToUtf8(c.uncut)) + " cut to " +
                                     std::to_string(kListNameLength) + " characters: " + Quoted(Cp437ToUtf8(c.name)),
                                 {},
                                 std::nullopt});
    const auto slot = static_cast<std::size_t>(++report.stored);
    catalogue.name[slot] = c.name;
    catalogue.magnitude[slot] = c.magnitude;
    catalogue.coordX[slot] = catalogue.celestialRa[slot] = c.ra;
    catalogue.coordY[slot] = catalogue.celestialDec[slot] = c.dec;
  }
  std::stable_sort(report.warnings.begin(), report.warnings.end(),
                   [](const ListNote& a, const ListNote& b) { return a.line < b.line; });
  catalogue.count = catalogue.baseCount = report.stored;
  catalogue.holdsCelestial = 1;
}

// A named object as a candidate: the index's place, and its magnitude (the
// list's when the index has none, else 99).
Candidate CandidateOf(int line, std::string name, const IndexedObject& found, std::optional<float> listMagnitude) {
  Candidate c{line, std::move(name), {}, found.raHours, found.decDegrees, 99, false};
  if (found.hasMagnitude) {
    c.magnitude = found.magnitude, c.hasMagnitude = true;
  } else if (listMagnitude) {
    c.magnitude = *listMagnitude, c.hasMagnitude = true;
  }
  return c;
}

}  // namespace

ListReport ReadObjectList(std::string_view bytes, const ListOptions& options, Catalogue& catalogue) {
  ListReport report;
  auto refuse = [&report](int line, std::string text) {
    report.refused = std::move(text);
    report.refusedLine = line;
    return report;
  };
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
    return refuse(1, "the list is UTF-16 text; save it as UTF-8");
  std::size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;

  // The first line with anything on it but a comment: the header, or data.
  RecordReader reader(bytes, start, 1);
  for (;;) {
    if (reader.AtEnd()) return refuse(reader.line(), "the list has no header row and no objects");
    const std::string_view line = Trimmed(reader.RestOfLine());
    if (!line.empty() && line.front() != '#') break;
    reader.SkipLine();
  }
  report.separator = SeparatorOf(reader.RestOfLine());
  reader.SetSeparator(report.separator);
  const RecordReader atFirstRow = reader;
  std::vector<std::string> fields;
  RecordReader::Record record;
  reader.Next(fields, record);
  const int firstLine = record.line;
  std::string number;
  auto readsAsAngle = [&](std::string_view field) {
    NumberTextOf(field, report.separator, number);
    Angle angle;
    return !number.empty() && ReadAngle(number, "value", angle).empty();
  };

  Layout layout;
  std::vector<std::string> header;  // the header's texts, for the messages
  bool firstRowIsData = false;
  bool byName = false;
  if (!options.columns.empty()) {
    for (std::size_t k = 0; k < options.columns.size(); ++k) {
      const int index = static_cast<int>(k);
      switch (options.columns[k]) {
        case ListField::kName:
          layout.names.push_back({index, {}});
          break;
        case ListField::kRa:
          if (layout.ra < 0) layout.ra = index;
          break;
        case ListField::kDec:
          if (layout.dec < 0) layout.dec = index;
          break;
        case ListField::kMagnitude:
          if (layout.magnitude < 0) layout.magnitude = index;
          break;
        case ListField::kSkip:
          break;
      }
    }
    if (layout.names.empty() || layout.ra < 0 || layout.dec < 0)
      return refuse(firstLine, "the columns given name no name, right ascension or declination field");
    const FieldsOf row(fields, record);
    firstRowIsData = readsAsAngle(row[layout.ra]) && readsAsAngle(row[layout.dec]);
    if (!firstRowIsData)
      report.remarks.push_back("line " + std::to_string(firstLine) +
                               " taken as a header row: its coordinate fields are no coordinates");
  } else {
    int angles = 0;
    for (std::size_t k = 0; k < record.count; ++k) angles += readsAsAngle(fields[k]);
    firstRowIsData = angles >= 2;
    if (firstRowIsData) {
      const std::string fault = GuessColumns(atFirstRow, report.separator, layout);
      if (!fault.empty())
        return refuse(firstLine, fault + " (--columns name,ra,dec,mag,skip,... says what each field holds)");
    }
  }
  if (firstRowIsData) {
    report.headerRow = false;
    reader = atFirstRow;
  } else if (options.columns.empty()) {
    // The columns: for each kind, the best-ranked one (the first of equals);
    // the other name columns stand in for an empty name, best-ranked first.
    struct Ranked {
      int rank, index;
      std::string_view prefix;
    };
    std::vector<Ranked> names;
    int magnitudeRank = 1 << 20;
    bool horizonColumn = false;
    std::string split;
    layout.headerFields = record.count;
    for (std::size_t k = 0; k < record.count; ++k) {
      const ColumnRole role = ListColumnRole(fields[k]);
      const int index = static_cast<int>(k);
      switch (role.role) {
        case Role::kName:
          names.push_back({role.rank, index, role.prefix});
          break;
        case Role::kRa:
          if (layout.ra < 0) layout.ra = index, layout.raUnit = role.unit;
          break;
        case Role::kDec:
          if (layout.dec < 0) layout.dec = index;
          break;
        case Role::kMagnitude:
          if (role.rank < magnitudeRank) layout.magnitude = index, magnitudeRank = role.rank;
          break;
        case Role::kNone: {
          const std::string key = HeaderKey(fields[k]);
          if (key.substr(0, 2) == "az" || key.substr(0, 3) == "alt") horizonColumn = true;
          if (split.empty() && IsSplitCoordinate(key)) split = fields[k];
          break;
        }
      }
    }
    std::stable_sort(names.begin(), names.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
    for (const Ranked& r : names) layout.names.push_back({r.index, r.prefix});
    header.assign(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(record.count));
    for (std::size_t k = 0; k < record.count; ++k) {
      const int index = static_cast<int>(k);
      bool used = index == layout.ra || index == layout.dec || index == layout.magnitude;
      for (const Layout::NameField& n : layout.names) used = used || n.index == index;
      if (!used) report.ignored.push_back(fields[k]);
    }
    const std::string horizonHint =
        horizonColumn ? "; azimuth and altitude are not taken: a list brings sky coordinates" : "";
    // Names and no place: each object is looked up in the name index. A
    // first line of one field that names no column is the first name of a
    // list of names alone.
    if (split.empty() && layout.ra < 0 && layout.dec < 0) {
      const bool namesAlone = layout.names.empty() && layout.magnitude < 0 && record.count == 1;
      if (namesAlone || !layout.names.empty()) {
        if (options.index == nullptr) {
          report.needsIndex = true;
        } else {
          byName = true;
          if (namesAlone) {
            layout.names = {{0, {}}};
            layout.headerFields = 0;
            header.clear();
            report.ignored.clear();
            report.headerRow = false;
            reader = atFirstRow;
          }
        }
      }
    }
    if (!split.empty())
      return refuse(firstLine, "the column " + Quoted(split) +
                                   " holds part of a coordinate split over columns; join the parts into one "
                                   "column as h:m:s or d:m:s");
    if (!byName) {
      if (layout.names.empty())
        return refuse(firstLine,
                      "no name column (a header such as name, object, designation, messier, ngc, hr or id; a list "
                      "without a header row starts with its first object)");
      if (layout.ra < 0)
        return refuse(firstLine,
                      "no right ascension column (a header such as ra, ra_hours, ra_deg, right ascension or raj2000)" +
                          horizonHint);
      if (layout.dec < 0)
        return refuse(firstLine,
                      "no declination column (a header such as dec, dec_deg, declination or dej2000)" + horizonHint);
    }
  }
  auto columnName = [&header](int k) {
    return static_cast<std::size_t>(k) < header.size() ? Quoted(header[static_cast<std::size_t>(k)]) : ColumnNumber(k);
  };
  const std::string raColumn = header.empty() ? ColumnNumber(layout.ra) : "column " + columnName(layout.ra);
  const RecordReader atData = reader;
  report.byName = byName;

  // The unit of the right ascension column, for all its rows alike: as
  // asked, else as its header says, else degrees when any decimal value is
  // beyond 24 (no time of day is), up to 360.
  bool raDegrees = false;
  std::string unitHint;
  if (byName) {
  } else if (options.raUnit != RaUnit::kFromList) {
    raDegrees = options.raUnit == RaUnit::kDegrees;
    report.remarks.push_back(raColumn + ": read as " + (raDegrees ? "degrees" : "hours") + ", as asked");
  } else if (layout.raUnit != RaUnit::kFromList) {
    raDegrees = layout.raUnit == RaUnit::kDegrees;
    report.remarks.push_back(raColumn + ": read as " + (raDegrees ? "degrees" : "hours") + ", as its header says");
    unitHint = " (the header says hours; --ra-unit degrees reads the column as degrees)";
  } else {
    double most = -1;
    while (reader.Next(fields, record)) {
      NumberTextOf(FieldsOf(fields, record)[layout.ra], report.separator, number);
      Angle angle;
      if (ReadAngle(number, "right ascension", angle).empty() && !angle.inParts && angle.unit == OwnUnit::kNone &&
          angle.value >= 0 && angle.value <= 360)
        most = std::max(most, angle.value);
    }
    reader = atData;
    raDegrees = most > 24;
    if (most >= 0) {
      report.remarks.push_back(raColumn + ": values up to " + ShortestFloatText(static_cast<float>(most)) +
                               ", read as " + (raDegrees ? "degrees" : "hours"));
    } else {
      report.remarks.push_back(raColumn + ": h:m:s values, read as hours");
    }
    unitHint = " (--ra-unit degrees reads the column as degrees)";
  }

  {
    std::string names = "name " + columnName(layout.names[0].index);
    if (layout.names.size() > 1) {
      names += " (when empty: ";
      for (std::size_t k = 1; k < layout.names.size(); ++k)
        names += (k > 1 ? ", " : "") + columnName(layout.names[k].index);
      names += ")";
    }
    if (byName)
      report.columns = names + ", " +
                       (layout.magnitude >= 0 ? "magnitude " + columnName(layout.magnitude) + " when the index has none, "
                                              : std::string()) +
                       "place and magnitude from the name index";
    else
    report.columns = names + ", right ascension in " + (raDegrees ? "degrees " : "hours ") + columnName(layout.ra) +
                     ", declination " + columnName(layout.dec) + ", " +
                     (layout.magnitude >= 0 ? "magnitude " + columnName(layout.magnitude)
                                            : std::string("no magnitude column (every magnitude 99)"));
  }

  // The rows. Objects are gathered before they are stored, so that the
  // brightest can be chosen from the whole list.
  std::vector<Candidate> candidates;
  const int most = std::clamp(options.mostObjects, 0, Catalogue::CatalogueCapacity);
  int longRows = 0, firstLongRow = 0;
  while (reader.Next(fields, record)) {
    bool blank = !record.quoted && !record.textDropped;
    for (std::size_t k = 0; blank && k < record.count; ++k) blank = fields[k].empty();
    if (blank) continue;
    ++report.rows;
    const FieldsOf row(fields, record);
    bool longRow = false;
    if (layout.headerFields > 0 && record.total > layout.headerFields) {
      longRow = record.textDropped;
      for (std::size_t k = layout.headerFields; k < record.count; ++k) longRow = longRow || !fields[k].empty();
    }
    std::string why;
    if (record.unclosed) why = "a quoted field is not closed before the end of the list";
    const std::string name = NameOf(layout, row);

    float magnitude = 99;
    NumberTextOf(row[layout.magnitude], report.separator, number);
    const bool hasMagnitude = !number.empty() && ReadFloatText(number, magnitude);
    const std::string magnitudeText = number;

    if (why.empty() && name.empty()) why = layout.names.size() > 1 ? "no name in any name column" : "no name";
    float ra = 0, dec = 0;
    std::vector<std::string> notes;
    std::optional<IndexedObject> found;
    if (byName && why.empty()) {
      const std::string typed = TypedNameOf(layout, row);
      found = options.index->Find(typed);
      if (!found) why = UnresolvedText(typed);
    }
    if (byName) {
    } else if (why.empty()) {
      NumberTextOf(row[layout.ra], report.separator, number);
      Angle angle;
      why = ReadAngle(number, "right ascension", angle);
      const bool degrees = angle.unit == OwnUnit::kDegrees || (angle.unit == OwnUnit::kNone && raDegrees);
      if (!why.empty()) {
      } else if (!(angle.value >= 0 && angle.value <= (degrees ? 360 : 24))) {
        why = "right ascension " + Quoted(number) +
              (degrees ? " is outside 0 to 360 degrees" : " is outside 0 to 24 hours");
        if (!degrees && angle.unit == OwnUnit::kNone && angle.value > 24 && angle.value <= 360) why += unitHint;
      } else {
        ra = degrees ? static_cast<float>(angle.value / 15) : angle.exact;
        if (!angle.carried.empty()) notes.push_back(angle.carried);
        if (ra >= 24) {
          notes.push_back("right ascension " + Quoted(number) + " taken as 0 h");
          ra = 0;
        }
        ra += 0.0f;  // "-0" as 0
      }
    }
    if (why.empty() && !byName) {
      NumberTextOf(row[layout.dec], report.separator, number);
      Angle angle;
      why = ReadAngle(number, "declination", angle);
      if (why.empty() && !(angle.value >= -90 && angle.value <= 90))
        why = "declination " + Quoted(number) + " is outside -90 to 90 degrees";
      if (why.empty() && !angle.carried.empty()) notes.push_back(angle.carried);
      dec = angle.exact + 0.0f;
    }
    if (why.empty() && !magnitudeText.empty() && !hasMagnitude)
      why = "magnitude " + Quoted(magnitudeText) + " is not a number";
    if (!why.empty()) {
      if (longRow)
        why += "; " + std::to_string(record.total) + " fields where the header has " +
               std::to_string(layout.headerFields) + " (a name with a separator in it needs double quotes)";
      ++report.badRows;
      ListNote note{record.line, std::move(why), name, std::nullopt};
      if (hasMagnitude) note.magnitude = magnitude;
      report.bad.push_back(std::move(note));
      continue;
    }
    ++report.goodRows;
    for (std::string& n : notes) report.warnings.push_back({record.line, std::move(n), {}, std::nullopt});
    if (longRow && longRows++ == 0) firstLongRow = record.line;
    if (found) {
      ++report.resolved;
      Offer(CandidateOf(record.line, name, *found, hasMagnitude ? std::optional<float>(magnitude) : std::nullopt),
            options, most, report, candidates);
    } else {
      Offer({record.line, name, {}, ra, dec, magnitude, hasMagnitude}, options, most, report, candidates);
    }
  }
  if (longRows > 0)
    report.warnings.push_back({firstLongRow,
                               std::to_string(longRows) + (longRows == 1 ? " row has" : " rows have") +
                                   " more fields than the header's " + std::to_string(layout.headerFields) +
                                   ", from this line on; the fields beyond are ignored",
                               {},
                               std::nullopt});

  StoreChosen(candidates, options.brightest, most, report, catalogue);
  return report;
}

ListReport ReadObjectList(std::string_view bytes, int mostObjects, Catalogue& catalogue) {
  ListOptions options;
  options.mostObjects = mostObjects;
  return ReadObjectList(bytes, options, catalogue);
}

ListReport ReadNamedObjects(const std::vector<NamedObject>& objects, const ListOptions& options, Catalogue& catalogue) {
  ListReport report;
  report.byName = true;
  report.headerRow = false;
  report.columns = "catalogue numbers in order, then the common name; place and magnitude from the name index";
  const int most = std::clamp(options.mostObjects, 0, Catalogue::CatalogueCapacity);
  std::vector<Candidate> candidates;
  for (const NamedObject& o : objects) {
    ++report.rows;
    std::optional<IndexedObject> found;
    std::string resolvedBy;
    for (const std::string& n : o.names) {
      if (options.index != nullptr) found = options.index->Find(n);
      if (found) {
        resolvedBy = n;
        break;
      }
    }
    const std::string shown = !o.kept.empty() ? o.kept : !resolvedBy.empty() ? resolvedBy
                                                       : o.names.empty()     ? std::string()
                                                                             : o.names.front();
    const std::string name = FoldedName(shown);
    std::string why;
    if (o.names.empty()) {
      why = "no catalogue number and no common name";
    } else if (!found) {
      why = "none of its names is in the name index: ";
      for (std::size_t k = 0; k < o.names.size(); ++k) why += (k ? ", " : "") + Quoted(o.names[k]);
      if (o.names.size() == 1) why = UnresolvedText(o.names.front());
    } else if (name.empty()) {
      why = "no name";
    }
    if (!why.empty()) {
      ++report.badRows;
      report.bad.push_back({o.line, std::move(why), name, std::nullopt});
      continue;
    }
    ++report.goodRows;
    ++report.resolved;
    Offer(CandidateOf(o.line, name, *found, std::nullopt), options, most, report, candidates);
  }
  std::stable_sort(report.bad.begin(), report.bad.end(),
                   [](const ListNote& a, const ListNote& b) { return a.line < b.line; });
  StoreChosen(candidates, options.brightest, most, report, catalogue);
  return report;
}

CoordinateKind CoordinateKindOf(const Catalogue& catalogue) {
  for (int slot = 1; slot <= catalogue.count && slot <= Catalogue::kLastSlot; ++slot)
    if (catalogue.coordX[static_cast<std::size_t>(slot)] > 24) return CoordinateKind::kHorizon;
  return CoordinateKind::kSky;
}

std::string ObjectListText(const Catalogue& catalogue, CoordinateKind kind) {
  std::string out =
      kind == CoordinateKind::kSky ? "name,ra_hours,dec_deg,magnitude\n" : "name,azimuth_deg,altitude_deg,magnitude\n";
  for (int slot = 1; slot <= catalogue.count && slot <= Catalogue::kLastSlot; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    AppendListField(out, Cp437ToUtf8(catalogue.name[k].view()));
    for (float v : {catalogue.coordX[k], catalogue.coordY[k], catalogue.magnitude[k]}) {
      out += ',';
      out += ShortestFloatText(v);
    }
    out += '\n';
  }
  return out;
}

}  // namespace korvelin
