// Number reading and the number texts: ParseNumber never fails, and the value
// it gives, held in single precision, is written by the file writer as a text
// that reads back bit-identical. The screen formatters take any value. The
// bytes read as fields a few at a time (as a file is read) give the fields
// that reading them all at once gives.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "support/PieceSource.h"
#include "text/Error.h"
#include "text/Fields.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"

using namespace korvelin;

namespace {

using korvelin::testing::PieceSource;

// Numbers and texts by turns as the bytes' first byte's bits say, to the
// end or the first failure.
std::vector<std::string> Fields(FieldReader& reader, unsigned pattern) {
  std::vector<std::string> seen;
  for (unsigned i = 0; !reader.AtEnd(); ++i) {
    try {
      if ((pattern >> (i % 8)) & 1) {
        const float x = reader.ReadNumberField();
        std::string bits(sizeof x, '\0');
        std::memcpy(bits.data(), &x, sizeof x);
        seen.push_back("n" + bits);
      } else {
        seen.push_back("t" + reader.ReadTextField());
      }
    } catch (const KorvelinError&) {
      seen.emplace_back("error");
      break;
    }
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  const double value = ParseNumber(text);
  if (std::isnan(value)) fuzz::Broken("ParseNumber gave NaN");
  const float single = static_cast<float>(value);

  const std::string field = NumberFieldText(single);
  const float back = static_cast<float>(ParseNumber(field));
  if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(single) && !(single == 0 && back == 0))
    fuzz::Broken("a number field does not read back bit-identical");

  (void)NumberText(single);
  (void)PrintNumberText(single);
  static constexpr const char* kMasks[] = {"##",     "###",         "####",   "###.#",
                                           "####.#", "##.####",     "#######.###",
                                           "+##.##", "+##.###",     "+###.##"};
  for (const char* mask : kMasks) (void)FormatNumberMask(mask, value);

  if (size >= 1) {
    const std::string_view bytes = text.substr(1);
    FieldReader whole(bytes);
    const std::vector<std::string> expected = Fields(whole, data[0]);
    PieceSource source(bytes, 1 + data[0] % 5);
    FieldReader streamed(source);
    if (Fields(streamed, data[0]) != expected) fuzz::Broken("fields read as they come differ from reading them all");
  }
  return 0;
}
