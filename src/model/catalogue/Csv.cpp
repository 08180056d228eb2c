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

enum class Role { kNone, kName, kRaHours, kRaDegrees, kDec, kMagnitude };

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
// list may hold more than one of (a "Name" is taken before an "ID").
struct ColumnRole {
  Role role = Role::kNone;
  int rank = 0;
};
ColumnRole ListColumnRole(std::string_view header) {
  const std::string key = HeaderKey(header);
  static constexpr std::string_view kNames[] = {"name",        "objectname", "objname", "object", "obj",
                                                "designation", "identifier", "ident",   "id",     "target",
                                                "star",        "label",      "objekt",  "nom"};
  for (std::size_t r = 0; r < std::size(kNames); ++r)
    if (key == kNames[r]) return {Role::kName, static_cast<int>(r)};
  const std::initializer_list<std::string_view> kRaStems = {
      "rightascension", "ascensiondroite", "rektaszension", "raj2000", "ra2000", "raicrs", "rekt", "ra"};
  if (StemAndUnit(key, kRaStems, {"", "h", "hr", "hrs", "hour", "hours", "hms", "hhmmss"})) return {Role::kRaHours};
  if (StemAndUnit(key, kRaStems, {"deg", "degs", "degree", "degrees"})) return {Role::kRaDegrees};
  if (StemAndUnit(key,
                  {"declination", "declinaison", "deklination", "dekl", "decj2000", "dej2000", "dec2000", "de2000",
                   "decicrs", "deicrs", "decl", "dec", "de"},
                  {"", "d", "deg", "degs", "degree", "degrees", "dms", "ddmmss"}))
    return {Role::kDec};
  static constexpr std::string_view kMagnitudes[] = {"mag",        "magnitude",         "vmag",       "magv",
                                                     "vmagnitude", "visualmagnitude",   "visualmag",  "mv",
                                                     "appmag",     "apparentmagnitude", "helligkeit", "v"};
  for (std::size_t r = 0; r < std::size(kMagnitudes); ++r)
    if (key == kMagnitudes[r]) return {Role::kMagnitude, static_cast<int>(r)};
  return {};
}

struct Columns {
  int name = -1, ra = -1, dec = -1, magnitude = -1;
  bool raInDegrees = false;
};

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

// An angle or a time in its column's unit: a decimal number, or one to three
// parts (whole units, minutes, seconds; "5:35:17.3", "5 35 17.3",
// "5h35m17.3s", "-5°23'28\"", "05 35.3") with one sign in front for the
// whole value, so that "-00:30:00" is half a unit below zero. `exact` is the
// single-precision value of a decimal number, rounded once from its text;
// `value` the double-precision one. Returns what is wrong, or "" when the
// text is an angle; `inParts` tells whether it came in parts. `what` names
// the value in the messages.
std::string ReadAngle(std::string_view text, const std::string& what, double& value, float& exact, bool& inParts) {
  inParts = false;
  if (text.empty()) return "no " + what;
  if (ReadFloatText(text, exact)) {
    value = ParseNumber(text);
    return {};
  }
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
      return what + " " + Quoted(text) + " is neither a number nor " + (what == "declination" ? "d:m:s" : "h:m:s");
    if (count == parts.size()) return what + " " + Quoted(text) + " has more than three parts";
    parts[count++] = part;
    std::size_t marks = 0;
    while (i < text.size()) {
      const std::size_t n = PartMarkLength(text, i);
      if (n == 0) break;
      i += n;
      ++marks;
    }
    if (marks == 0 && i < text.size())
      return what + " " + Quoted(text) + " is neither a number nor " + (what == "declination" ? "d:m:s" : "h:m:s");
  }
  if (count == 0) return what + " " + Quoted(text) + " is not a number";
  if (count == 1) {
    // A decimal number with its unit ("83.8°", "5.5h").
    std::string number(negative ? "-" : "");
    number += parts[0];
    if (!ReadFloatText(number, exact)) return what + " " + Quoted(text) + " is not a number";
    value = ParseNumber(number);
    return {};
  }
  inParts = true;
  for (std::size_t k = 0; k + 1 < count; ++k)
    if (parts[k].find('.') != std::string_view::npos)
      return what + " " + Quoted(text) + " has a fraction before its last part";
  static constexpr std::string_view kPartNames[] = {"", "minutes", "seconds"};
  double sum = 0;
  double scale = 1;
  for (std::size_t k = 0; k < count; ++k) {
    const double part = ParseNumber(parts[k]);
    if (k > 0 && part >= 60) return std::string(kPartNames[k]) + " of " + what + " " + Quoted(text) + " are 60 or more";
    sum += part / scale;
    scale *= 60;
  }
  value = negative ? -sum : sum;
  exact = static_cast<float>(value);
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

ListReport ReadObjectList(std::string_view bytes, int mostObjects, Catalogue& catalogue) {
  ListReport report;
  auto refuse = [&report](int line, std::string text) {
    report.refused = std::move(text);
    report.refusedLine = line;
    return report;
  };
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
    return refuse(1, "the list is UTF-16 text; save it as UTF-8");
  std::size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;

  // The header: the first line with anything on it but a comment.
  RecordReader reader(bytes, start, 1);
  for (;;) {
    if (reader.AtEnd()) return refuse(reader.line(), "the list has no header row");
    const std::string_view line = Trimmed(reader.RestOfLine());
    if (!line.empty() && line.front() != '#') break;
    reader.SkipLine();
  }
  report.separator = SeparatorOf(reader.RestOfLine());
  reader.SetSeparator(report.separator);
  std::vector<std::string> fields;
  RecordReader::Record record;
  reader.Next(fields, record);
  const std::size_t headerCount = record.count;
  const int headerLine = record.line;

  // The columns: for each kind, the best-ranked one (the first of equals).
  Columns columns;
  int nameRank = 1 << 20, magnitudeRank = 1 << 20;
  bool horizonColumn = false;
  for (std::size_t k = 0; k < headerCount; ++k) {
    const ColumnRole role = ListColumnRole(fields[k]);
    const int index = static_cast<int>(k);
    switch (role.role) {
      case Role::kName:
        if (role.rank < nameRank) columns.name = index, nameRank = role.rank;
        break;
      case Role::kRaHours:
      case Role::kRaDegrees:
        if (columns.ra < 0) columns.ra = index, columns.raInDegrees = role.role == Role::kRaDegrees;
        break;
      case Role::kDec:
        if (columns.dec < 0) columns.dec = index;
        break;
      case Role::kMagnitude:
        if (role.rank < magnitudeRank) columns.magnitude = index, magnitudeRank = role.rank;
        break;
      case Role::kNone: {
        const std::string key = HeaderKey(fields[k]);
        if (key.substr(0, 2) == "az" || key.substr(0, 3) == "alt") horizonColumn = true;
        break;
      }
    }
  }
  for (std::size_t k = 0; k < headerCount; ++k) {
    const int index = static_cast<int>(k);
    if (index != columns.name && index != columns.ra && index != columns.dec && index != columns.magnitude)
      report.ignored.push_back(fields[k]);
  }
  const std::string horizonHint =
      horizonColumn ? "; azimuth and altitude are not taken: a list brings sky coordinates" : "";
  if (columns.name < 0) return refuse(headerLine, "no name column (a header such as name, object, designation or id)");
  if (columns.ra < 0)
    return refuse(
        headerLine,
        "no right ascension column (a header such as ra, ra_hours, ra_deg, right ascension or raj2000)" + horizonHint);
  if (columns.dec < 0)
    return refuse(headerLine,
                  "no declination column (a header such as dec, dec_deg, declination or dej2000)" + horizonHint);
  auto header = [&fields](int k) { return Quoted(fields[static_cast<std::size_t>(k)]); };
  report.columns = "name " + header(columns.name) + ", right ascension in " +
                   (columns.raInDegrees ? "degrees " : "hours ") + header(columns.ra) + ", declination " +
                   header(columns.dec) + ", " +
                   (columns.magnitude >= 0 ? "magnitude " + header(columns.magnitude)
                                           : std::string("no magnitude column (every magnitude 99)"));

  // The rows.
  const int stopAfter = std::clamp(mostObjects, 0, Catalogue::CatalogueCapacity);
  auto note = [](std::vector<ListNote>& notes, int line, std::string text) {
    if (notes.size() < kMostListNotes) notes.push_back({line, std::move(text)});
  };
  std::string name, number;
  auto fieldAt = [&fields, &record](int k) -> std::string_view {
    return k >= 0 && static_cast<std::size_t>(k) < record.count ? std::string_view(fields[static_cast<std::size_t>(k)])
                                                                : std::string_view{};
  };
  while (reader.Next(fields, record)) {
    bool blank = !record.quoted && !record.textDropped;
    for (std::size_t k = 0; blank && k < record.count; ++k) blank = fields[k].empty();
    if (blank) continue;
    ++report.rows;
    std::string why;
    if (record.unclosed) why = "a quoted field is not closed before the end of the list";
    if (why.empty() && record.total > headerCount) {
      bool extra = record.textDropped;
      for (std::size_t k = headerCount; k < record.count; ++k) extra = extra || !fields[k].empty();
      if (extra)
        why = std::to_string(record.total) + " fields where the header has " + std::to_string(headerCount) +
              " (a name with a separator in it needs double quotes)";
    }
    name = FoldedName(fieldAt(columns.name));
    if (why.empty() && name.empty()) why = "no name";

    double raValue = 0, decValue = 0;
    float ra = 0, dec = 0, magnitude = 99;
    bool inParts = false;
    if (why.empty()) {
      NumberTextOf(fieldAt(columns.ra), report.separator, number);
      why = ReadAngle(number, "right ascension", raValue, ra, inParts);
      if (why.empty()) {
        const double limit = columns.raInDegrees ? 360 : 24;
        if (!(raValue >= 0 && raValue <= limit)) {
          why = "right ascension " + Quoted(number) +
                (columns.raInDegrees ? " is outside 0 to 360 degrees" : " is outside 0 to 24 hours");
          if (!columns.raInDegrees && !inParts && raValue > 24 && raValue <= 360)
            why += " (a column of degrees needs a header such as ra_deg)";
        } else {
          if (columns.raInDegrees) ra = static_cast<float>(raValue / 15);
          if (ra >= 24) {
            note(report.warnings, record.line, "right ascension " + Quoted(number) + " taken as 0 h");
            ++report.warningCount;
            ra = 0;
          }
          ra += 0.0f;  // "-0" as 0
        }
      }
    }
    if (why.empty()) {
      NumberTextOf(fieldAt(columns.dec), report.separator, number);
      why = ReadAngle(number, "declination", decValue, dec, inParts);
      if (why.empty() && !(decValue >= -90 && decValue <= 90))
        why = "declination " + Quoted(number) + " is outside -90 to 90 degrees";
      dec += 0.0f;
    }
    if (why.empty()) {
      NumberTextOf(fieldAt(columns.magnitude), report.separator, number);
      if (!number.empty() && !ReadFloatText(number, magnitude))
        why = "magnitude " + Quoted(number) + " is not a number";
    }
    if (!why.empty()) {
      ++report.badRows;
      note(report.bad, record.line, std::move(why));
      continue;
    }
    ++report.goodRows;
    if (report.stored >= stopAfter) continue;
    if (name.size() > kListNameLength) {
      const std::string cut = name.substr(0, kListNameLength);
      note(report.warnings, record.line,
           "name " + Quoted(Cp437ToUtf8(name)) + " cut to " + std::to_string(kListNameLength) +
               " characters: " + Quoted(Cp437ToUtf8(cut)));
      ++report.warningCount;
      name.resize(kListNameLength);
      while (!name.empty() && name.back() == ' ') name.pop_back();
    }
    const int slot = ++report.stored;
    const auto k = static_cast<std::size_t>(slot);
    catalogue.name[k] = name;
    catalogue.magnitude[k] = magnitude;
    catalogue.coordX[k] = catalogue.celestialRa[k] = ra;
    catalogue.coordY[k] = catalogue.celestialDec[k] = dec;
  }
  catalogue.count = catalogue.baseCount = report.stored;
  catalogue.holdsCelestial = 1;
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
