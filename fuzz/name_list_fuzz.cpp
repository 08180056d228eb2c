// Readers of lists that name their objects without their places: the first
// byte picks a list of names (or a name column without coordinates) read
// through ReadObjectList, or an observing list read by ReadSkyList and
// resolved by ReadNamedObjects; both against a small index. Any bytes give a
// report, never a crash; the report adds up, and every object stored is at
// the place of an index entry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "model/catalogue/Catalogue.h"
#include "model/catalogue/Csv.h"
#include "model/catalogue/NameIndex.h"
#include "model/catalogue/SkyList.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const NameIndex index(
      "ALFORI\t5.9195\t7.4069\t0.5\tBETELGEUSE\n"
      "BETELGEUSE\t5.9195\t7.4069\t0.5\tBETELGEUSE\n"
      "HR1713\t5.2423\t-8.2017\t0.12\tRIGEL\n"
      "IC434\t5.6836\t-2.4538\t\tIC 434\n"
      "M31\t0.71231943\t41.269054\t4.36\tM31 NGC 224 ANDROMEDA GALAXY\n"
      "NGC224\t0.71231943\t41.269054\t4.36\tM31 NGC 224 ANDROMEDA GALAXY\n");
  static const auto catalogue = std::make_unique<Catalogue>();
  if (size < 1) return 0;
  ListOptions options;
  options.index = &index;
  options.mostObjects = (data[0] & 2) ? 2 : Catalogue::CatalogueCapacity;
  options.brightest = (data[0] & 4) != 0;
  const std::string_view bytes = fuzz::AsText(data + 1, size - 1);
  ListReport report;
  if (data[0] & 1) {
    const SkyList list = ReadSkyList(bytes);
    if (!list.error.empty()) return 0;
    for (const SkyListObject& o : list.objects)
      if (o.line < 2) fuzz::Broken("an object before the list's first line");
    report = ReadNamedObjects(NamedObjectsOf(list), options, *catalogue);
    if (report.rows != static_cast<int>(list.objects.size())) fuzz::Broken("an object of the list not counted");
  } else {
    report = ReadObjectList(bytes, options, *catalogue);
  }
  if (!report.refused.empty()) return 0;
  if (report.goodRows + report.badRows != report.rows) fuzz::Broken("good and bad rows do not add up");
  if (report.bad.size() != static_cast<std::size_t>(report.badRows)) fuzz::Broken("a bad row is not listed");
  if (report.byName && report.resolved != report.goodRows) fuzz::Broken("a good row of names without its object");
  if (catalogue->count != report.stored) fuzz::Broken("count is not what was stored");
  for (int slot = 1; slot <= catalogue->count && report.byName; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    const float ra = catalogue->coordX[k];
    if (ra != 5.9195f && ra != 5.2423f && ra != 5.6836f && ra != 0.71231943f) fuzz::Broken("a place not in the index");
    const std::string_view name = catalogue->name[k].view();
    if (name.empty() || name.size() > kListNameLength) fuzz::Broken("a name the catalogue cannot keep");
  }
  return 0;
}
