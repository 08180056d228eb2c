/*
 * Checks whether start-up could compute its bodies from a file's settings, and writes the
 * catalogue file. The writer walks the same field tables as ReadCatalogueHeader, so a field added
 * or moved there changes both directions together.
 */
#include "model/catalogue/CatalogueFormat.h"

#include <string_view>

#include "model/solar/AllBodies.h"
#include "text/NumberText.h"

namespace korvelin {

std::string StartUpFault(const ObserverSettings& atStart) {
  try {
    for (int k = 0; k < kBlockBodies; ++k) (void)BlockBodyOf(k, atStart);
  } catch (const KorvelinError& e) {
    // Only an overflow is put into words here; any other error goes on to the caller.
    if (e.code() != code::kOverflow) throw;
    std::string zone = NumberText(atStart.timeZone);
    // NumberText puts a blank where a minus would stand: " 9" becomes "9", while "-9" stays whole.
    if (zone.front() == ' ') zone.erase(0, 1);
    return "sets the time zone " + zone + " (hours west of Greenwich, -12 to 12)";
  }
  return {};
}

void WriteCatalogueFields(FieldWriter& out, const ObserverSettings& observer, const PlotSettings& plot,
                          const Catalogue& catalogue) {
  // Fields of a line are separated by commas; every line ends with CR LF.
  bool lineStarted = false;
  auto separate = [&] {
    // The separator goes before each field but a line's first, so no line ends in one.
    if (lineStarted) out.WriteFieldSeparator();
    lineStarted = true;
  };
  auto number = [&](float v) {
    separate();
    out.WriteNumberField(v);
  };
  auto text = [&](std::string_view s) {
    separate();
    out.WriteTextField(s);
  };
  auto endLine = [&] {
    out.EndLine();
    lineStarted = false;
  };

  for (float ObserverSettings::*field : kObserverFileFields) number(observer.*field);
  endLine();
  for (const PlotFileField& field : kPlotFileFields) {
    if (field.number != nullptr) {
      number(plot.*field.number);
    } else {
      text(plot.*field.text);
    }
    if (field.endsLine) endLine();
  }
  number(static_cast<float>(catalogue.count));
  endLine();
  text(catalogue.summaryLine);
  endLine();

  // The columns are read in place (a whole entry would copy its name).
  for (int slot = 1; slot <= catalogue.count; ++slot) {
    // Column indexing checks no bounds, so this test must precede the reads below.
    if (slot > Catalogue::kLastSlot) Fail(code::kSubscriptOutOfRange);
    const auto k = static_cast<std::size_t>(slot);
    // ReadCatalogueRecords expects this order; the celestial copy isn't written, as reading
    // refills it from this pair.
    number(catalogue.coordX[k]);
    number(catalogue.coordY[k]);
    number(catalogue.magnitude[k]);
    text(catalogue.name[k].view());
    endLine();
  }
}

}  // namespace korvelin
