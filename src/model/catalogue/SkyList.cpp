#include "model/catalogue/SkyList.h"

#include <cstddef>

namespace korvelin {

namespace {

constexpr std::string_view kFirstLine = "SkySafariObservingListVersion=";
constexpr std::string_view kBegin = "SkyObject=BeginObject";
constexpr std::string_view kEnd = "EndObject=SkyObject";

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view WithoutMark(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return bytes;
}

}  // namespace

bool LooksLikeSkyList(std::string_view bytes) {
  return WithoutMark(bytes).substr(0, kFirstLine.size()) == kFirstLine;
}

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
      if (open) list.objects.push_back(current);
      open = false;
      continue;
    }
    if (!open) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string value(Trimmed(line.substr(equals + 1)));
    if (value.empty()) continue;
    if (key == "CatalogNumber") {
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

}  // namespace korvelin
