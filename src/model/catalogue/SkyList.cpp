/*
 * Converts between the text of an observing list, objects in memory and a catalogue. On the way
 * in, ReadSkyList parses the blocks and NamedObjectsOf turns them into names to look up; on the
 * way out, SkyListOf finds designations for a catalogue's slots through the name index, and its
 * objects are in the form WriteSkyList takes. SkyListObject is the shared form between the two
 * directions.
 */
#include "model/catalogue/SkyList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "text/CodePage.h"

namespace korvelin {

namespace {

// Ends at the equals sign, so a list of any version number is accepted.
constexpr std::string_view kFirstLine = "SkySafariObservingListVersion=";
constexpr std::string_view kBegin = "SkyObject=BeginObject";
constexpr std::string_view kEnd = "EndObject=SkyObject";

// Carriage returns go from the end only, which lets files with CRLF line ends and indented lines
// match the fixed markers exactly.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view WithoutMark(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return bytes;
}

// The designation a catalogue name begins with: "M31", "NGC 224", "HR 1713";
// empty when it begins with none.
std::string LeadingDesignation(std::string_view name) {
  // Moves `at` past the word it returns, so a second call gives the next word, or an empty one at
  // the end.
  auto word = [&name](std::size_t& at) {
    while (at < name.size() && name[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < name.size() && name[at] != ' ') ++at;
    return name.substr(start, at - start);
  };
  std::size_t at = 0;
  const std::string_view first = word(at);
  const std::string_view second = word(at);
  // Accepts the number joined to the letters or as the next word: "M31 NGC 224 ANDROMEDA GALAXY"
  // gives M31, "NGC 224 ANDROMEDA" gives NGC 224.
  for (std::string_view letters : {"M", "NGC", "IC", "HR"}) {
    if (first.size() > letters.size() && first.substr(0, letters.size()) == letters &&
        first.find_first_not_of("0123456789", letters.size()) == std::string_view::npos)
      return std::string(first);
    if (first == letters && !second.empty() && second.find_first_not_of("0123456789") == std::string_view::npos)
      return std::string(first) + " " + std::string(second);
  }
  return {};
}

}  // namespace

bool LooksLikeSkyList(std::string_view bytes) {
  return WithoutMark(bytes).substr(0, kFirstLine.size()) == kFirstLine;
}

// Objects completed before an error stay in the list, so a caller must look at `error` before
// using them. Empty input gives no objects and no error.
SkyList ReadSkyList(std::string_view bytes) {
  SkyList list;
  bytes = WithoutMark(bytes);
  bool open = false;
  SkyListObject current;
  int number = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = Trimmed(bytes.substr(at, end - at));
    at = end + 1;
    ++number;
    if (number == 1) {
      if (line.substr(0, kFirstLine.size()) != kFirstLine) {
        list.error = "line 1: not an observing list (it must begin with " + std::string(kFirstLine) + "...)";
        return list;
      }
      continue;
    }
    if (line == kBegin) {
      if (open) {
        list.error = "line " + std::to_string(number) + ": an object begins inside the object of line " +
                     std::to_string(current.line);
        return list;
      }
      open = true;
      current = SkyListObject{};
      current.line = number;
      continue;
    }
    if (line == kEnd) {
      // An end marker with no open block is passed over.
      if (open) list.objects.push_back(current);
      open = false;
      continue;
    }
    if (!open) continue;
    // Splits at the first equals sign, so a value may itself contain one.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string value(Trimmed(line.substr(equals + 1)));
    if (value.empty()) continue;
    if (key == "CatalogNumber") {
      // Numbers accumulate in file order, whereas a repeated CommonName replaces the earlier one.
      current.catalogNumbers.push_back(value);
    } else if (key == "CommonName") {
      current.commonName = value;
    }
  }
  if (open) {
    list.error = "line " + std::to_string(current.line) + ": the object that begins here has no end";
  }
  return list;
}

std::string WriteSkyList(const std::vector<SkyListObject>& objects) {
  std::string out = std::string(kFirstLine) + "3.0\n";
  for (const SkyListObject& o : objects) {
    out += std::string(kBegin) + "\n";
    if (!o.commonName.empty()) out += "\tCommonName=" + o.commonName + "\n";
    for (const std::string& n : o.catalogNumbers) out += "\tCatalogNumber=" + n + "\n";
    out += std::string(kEnd) + "\n";
  }
  return out;
}

std::vector<NamedObject> NamedObjectsOf(const SkyList& list) {
  std::vector<NamedObject> out;
  for (const SkyListObject& o : list.objects) {
    NamedObject n;
    n.line = o.line;
    // The order is the order of lookup, so the common name goes last. `kept` stays empty for an
    // object without one.
    n.names = o.catalogNumbers;
    if (!o.commonName.empty()) n.names.push_back(o.commonName);
    n.kept = o.commonName;
    out.push_back(std::move(n));
  }
  return out;
}

SkyListExport SkyListOf(const Catalogue& catalogue, const NameIndex& index) {
  SkyListExport out;
  for (int slot = 1; slot <= catalogue.count; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    const float ra = catalogue.coordX[k], dec = catalogue.coordY[k];
    SkyListObject o;
    o.commonName = Cp437ToUtf8(catalogue.name[k].view());
    // A catalogue's name may be the index's for another object (two stars
    // given one proper name, a pair's name for its brighter star): a name
    // is taken only for the object at the very place and magnitude; else
    // the place decides.
    const float magnitude = catalogue.magnitude[k];
    // The second candidate is skipped once the first has given numbers. The braces hold copies of
    // both strings, made before the loop begins.
    for (const std::string& tried : {o.commonName, LeadingDesignation(o.commonName)}) {
      if (tried.empty() || !o.catalogNumbers.empty()) continue;
      const auto found = index.Find(tried);
      // The floats must be exactly equal, not merely close; an index entry without a magnitude is
      // accepted on place alone.
      if (found && found->raHours == ra && found->decDegrees == dec &&
          (!found->hasMagnitude || found->magnitude == magnitude))
        o.catalogNumbers = index.Designations(tried);
    }
    // Reached when neither name fitted. Here an object up to 0.02 degrees (72 arcseconds) away
    // will do, and magnitude decides between those at one place.
    if (o.catalogNumbers.empty()) o.catalogNumbers = index.DesignationsNear(ra, dec, kSamePlaceDegrees, magnitude);
    // Adds 1 or 0, and has to come before the object is moved into the list.
    out.resolved += !o.catalogNumbers.empty();
    out.objects.push_back(std::move(o));
  }
  return out;
}

}  // namespace korvelin
