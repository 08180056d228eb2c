// Object list reader: any bytes give a report, never a crash or an exception.
// The report adds up, only values a catalogue can hold are stored, and the
// stored objects, written back as a list and read again, give the same
// columns (the export and import round trip).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "model/catalogue/Catalogue.h"
#include "model/catalogue/Csv.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto first = std::make_unique<Catalogue>();
  static const auto second = std::make_unique<Catalogue>();
  // The first byte picks how many objects may be stored.
  if (size < 1) return 0;
  static constexpr int kMostObjects[] = {Catalogue::CatalogueCapacity, 1, 3, 0};
  const int most = kMostObjects[data[0] & 3];
  const ListReport report = ReadObjectList(fuzz::AsText(data + 1, size - 1), most, *first);

  if (!report.refused.empty() && (report.stored != 0 || report.rows != 0)) fuzz::Broken("a refused list stored rows");
  if (report.goodRows + report.badRows != report.rows) fuzz::Broken("good and bad rows do not add up");
  if (report.stored > most || report.stored > report.goodRows ||
      (report.stored < most && report.stored != report.goodRows))
    fuzz::Broken("the objects stored are not the first good ones");
  if (report.bad.size() > kMostListNotes || report.warnings.size() > kMostListNotes)
    fuzz::Broken("too many notes kept");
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
  }
  if (report.stored == 0) return 0;

  const std::string list = ObjectListText(*first, CoordinateKindOf(*first));
  const ListReport again = ReadObjectList(list, Catalogue::CatalogueCapacity, *second);
  if (again.stored != report.stored || again.badRows != 0 || again.warningCount != 0)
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
