// Object list reader: any bytes give a report, never a crash or an exception,
// with any of the options (the unit of the right ascension, the columns of a
// list without a header row, the brightest or the first objects, a faintest
// magnitude). The report adds up, only values a catalogue can hold are
// stored, and the stored objects, written back as a list and read again,
// give the same columns (the export and import round trip). Lists whose
// first row is data take the path that guesses the columns by content.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "model/catalogue/Catalogue.h"
#include "model/catalogue/Csv.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto first = std::make_unique<Catalogue>();
  static const auto second = std::make_unique<Catalogue>();
  // The first byte picks the options: how many objects may be stored, the
  // right ascension unit, the brightest or the first, a faintest magnitude,
  // and the fields of a list without a header row.
  if (size < 1) return 0;
  static constexpr int kMostObjects[] = {Catalogue::CatalogueCapacity, 1, 3, 0};
  static constexpr RaUnit kUnits[] = {RaUnit::kFromList, RaUnit::kFromList, RaUnit::kHours, RaUnit::kDegrees};
  using F = ListField;
  static const std::vector<ListField> kColumns[] = {
      {}, {}, {F::kName, F::kRa, F::kDec, F::kMagnitude}, {F::kSkip, F::kRa, F::kDec, F::kName, F::kName}};
  ListOptions options;
  options.mostObjects = kMostObjects[data[0] & 3];
  options.raUnit = kUnits[(data[0] >> 2) & 3];
  options.brightest = (data[0] & 0x10) != 0;
  if (data[0] & 0x20) options.maxMagnitude = 3.5f;
  options.columns = kColumns[data[0] >> 6];
  const int most = options.mostObjects;
  const ListReport report = ReadObjectList(fuzz::AsText(data + 1, size - 1), options, *first);

  if (!report.refused.empty() && (report.stored != 0 || report.rows != 0)) fuzz::Broken("a refused list stored rows");
  if (report.goodRows + report.badRows != report.rows) fuzz::Broken("good and bad rows do not add up");
  if (report.bad.size() != static_cast<std::size_t>(report.badRows)) fuzz::Broken("a bad row is not listed");
  if (report.matching > report.goodRows || (!options.maxMagnitude && report.matching != report.goodRows))
    fuzz::Broken("more matching rows than good ones");
  if (report.stored != std::min(most, report.matching)) fuzz::Broken("not as many objects stored as asked");
  for (const auto* notes : {&report.bad, &report.warnings})
    for (std::size_t k = 1; k < notes->size(); ++k)
      if ((*notes)[k - 1].line > (*notes)[k].line) fuzz::Broken("notes out of line order");
  if (!report.refused.empty()) return 0;  // the catalogue is left as it was
  if (first->count != report.stored || first->baseCount != report.stored) fuzz::Broken("count is not what was stored");
  for (int slot = 1; slot <= first->count; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    const float ra = first->coordX[k], dec = first->coordY[k];
    if (!(ra >= 0 && ra < 24) || !(dec >= -90 && dec <= 90)) fuzz::Broken("a position outside the sky");
    const std::string_view name = first->name[k].view();
    if (name.empty() || name.size() > kListNameLength || name.find('"') != std::string_view::npos ||
        name.front() == ' ' || name.back() == ' ')
      fuzz::Broken("a name the catalogue cannot keep");
    if (first->celestialRa[k] != ra || first->celestialDec[k] != dec) fuzz::Broken("no celestial copy");
    if (options.maxMagnitude && !(first->magnitude[k] <= *options.maxMagnitude))
      fuzz::Broken("an object fainter than asked");
  }
  if (report.stored == 0) return 0;

  const std::string list = ObjectListText(*first, CoordinateKindOf(*first));
  const ListReport again = ReadObjectList(list, Catalogue::CatalogueCapacity, *second);
  if (again.stored != report.stored || again.badRows != 0 || !again.warnings.empty())
    fuzz::Broken("a written list does not read back whole");
  for (int slot = 1; slot <= first->count; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    if (!(first->name[k] == second->name[k])) fuzz::Broken("a name changed in the round trip");
    for (auto column : {&Catalogue::coordX, &Catalogue::coordY, &Catalogue::magnitude}) {
      if (std::bit_cast<std::uint32_t>(((*first).*column)[k]) != std::bit_cast<std::uint32_t>(((*second).*column)[k]))
        fuzz::Broken("a number changed in the round trip");
    }
  }
  return 0;
}
