#include "text/Answers.h"

#include <string>
#include <utility>

namespace korvelin {

bool BeginsWith(std::string_view answer, char letter) {
  const auto upper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  return !answer.empty() && upper(answer[0]) == upper(letter);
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
