// Number reading and the number texts: ParseNumber never fails, and the value
// it gives, held in single precision, is written by the file writer as a text
// that reads back bit-identical. The screen formatters take any value.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "text/Fields.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"

using namespace korvelin;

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
  return 0;
}
