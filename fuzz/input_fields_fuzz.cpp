// The typed-line field splitter: any line gives at least one field, no field
// is longer than the line, and the text tools keep the line's length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "text/Answers.h"
#include "text/CodePage.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line = fuzz::AsText(data, size);
  const auto fields = SplitInputFields(line);
  if (fields.empty()) fuzz::Broken("no field");
  std::size_t commas = 0;
  for (char c : line) commas += c == ',';
  if (fields.size() > commas + 1) fuzz::Broken("more fields than commas allow");
  for (const auto& f : fields) {
    if (f.size() > line.size()) fuzz::Broken("a field longer than the line");
    (void)ParseNumber(f);
  }
  if (UpperCase(line).size() != line.size()) fuzz::Broken("UpperCase changed the length");
  (void)FormatStringMask("\\      \\", line);
  return 0;
}
