#include "catalogue/CatalogueFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/Error.h"

namespace korvelin {

namespace {

// The record count as a slot count: rounded to a whole number, since counts
// index the columns. A negative (or unreadable) count would make the catalogue
// size negative, so it reads as no records.
int RecordCount(float n) {
  if (!(n > 0)) return 0;
  const float rounded = std::nearbyint(n);
  return rounded > Catalogue::kSlots ? Catalogue::kSlots : static_cast<int>(rounded);
}

// The most bytes a catalogue file can take: 5001 records of four fields and
// the header's 41, each field at most 255 characters with its quotes and
// separator, come to about 5.2 MB; the bound leaves three times that for
// blanks and line ends. A file that goes on beyond it (a device such as
// /dev/zero, a huge sparse file) cannot be a catalogue and is not read.
constexpr std::size_t kMostCatalogueBytes = std::size_t{16} << 20;

}  // namespace

// Fields arrive as one stream, in file order, and every field is stored the
// moment it is read: a file that ends early leaves the settings and records
// read so far in place (the error recovery reports the failure).
void ReadCatalogueFile(ProgramState& state, const std::string& name, int firstSlot,
                       bool restoreObserver) {
  platform::Console& con = state.console;
  Catalogue& cat = state.catalogue;
  PlotSettings& plot = state.plot;

  if (!con.OpenForInput(name, kMostCatalogueBytes)) {
    // More than any catalogue can hold: reported as a load that would need
    // more slots, before anything is replaced.
    Fail(code::kSubscriptOutOfRange, name + " is longer than any catalogue file");
  }

  // Line 1: the observer settings, kept only when asked for.
  ObserverSettings& obs = state.observer;
  float* const observerFields[] = {
      &obs.year,         &obs.month,        &obs.day,          &obs.timeZone,    &obs.hour,
      &obs.minute,       &obs.longitudeDeg, &obs.longitudeMin, &obs.longitudeSec, &obs.latitudeDeg,
      &obs.latitudeMin,  &obs.latitudeSec,  &obs.raHour,       &obs.raMin,       &obs.raSec,
      &obs.decDeg,       &obs.decMin,       &obs.decSec};
  for (float* field : observerFields) {
    const float value = con.ReadNumberField();
    if (restoreObserver) *field = value;
  }

  // Lines 2-9: the stored plot settings, always replaced.
  plot.xMin = con.ReadNumberField();
  plot.xMax = con.ReadNumberField();
  plot.xTics = con.ReadNumberField();
  plot.xAxisName = con.ReadTextField();
  plot.yMin = con.ReadNumberField();
  plot.yMax = con.ReadNumberField();
  plot.yTics = con.ReadNumberField();
  plot.yAxisName = con.ReadTextField();
  plot.pointColour = con.ReadNumberField();
  plot.axisColour = con.ReadNumberField();
  plot.xScale = con.ReadNumberField();
  plot.yScale = con.ReadNumberField();
  plot.plotLeft = con.ReadNumberField();
  plot.plotTop = con.ReadNumberField();
  plot.widthFactor = con.ReadNumberField();
  plot.heightFactor = con.ReadNumberField();
  plot.realtimeIncrement = con.ReadNumberField();
  plot.realtimeDelay = con.ReadNumberField();

  // Lines 10-11: record count and summary line.
  const int n = RecordCount(con.ReadNumberField());
  cat.count = std::min(n, Catalogue::kLastSlot);
  cat.summaryLine = con.ReadTextField();

  // From here the load owns the slots from firstSlot on. A block of computed
  // bodies that reaches into them is gone (overwritten, or beyond the new
  // count), so the real-time step must no longer rewrite ten slots there. A
  // block wholly before firstSlot (a RECALL after MERGE) stays in the
  // catalogue and keeps moving with the clock.
  SolarState& solar = state.solar;
  if (solar.solarBlockStart > 0 && solar.solarBlockStart + kSolarBlockLength > firstSlot)
    solar.solarBlockStart = 0;

  // The records, slot by slot, each field stored as it is read (not as one
  // entry): a record cut short by the end of the file keeps what was read.
  for (int k = firstSlot; k < firstSlot + n; ++k) {
    if (k > Catalogue::kLastSlot) {
      // The slots up to the last one hold records of this file; they stay
      // loaded so that the catalogue is consistent with what is reported.
      cat.count = cat.baseCount = Catalogue::kLastSlot;
      Fail(code::kSubscriptOutOfRange, "catalogue file has more records than slots");
    }
    cat.coordX[k] = con.ReadNumberField();
    cat.coordY[k] = con.ReadNumberField();
    cat.magnitude[k] = con.ReadNumberField();
    cat.name[k] = con.ReadTextField();
    cat.celestialRa[k] = cat.coordX[k];
    cat.celestialDec[k] = cat.coordY[k];
  }

  cat.count = firstSlot - 1 + n;
  cat.baseCount = cat.count;
  con.CloseFile();
  cat.holdsCelestial = 1;
}

void WriteCatalogueFile(ProgramState& state, const std::string& name) {
  platform::Console& con = state.console;
  const Catalogue& cat = state.catalogue;
  const PlotSettings& plot = state.plot;
  const ObserverSettings& obs = state.observer;

  con.OpenForOutput(name);
  FieldWriter& out = con.writer();
  auto numbers = [&out](std::initializer_list<float> values) {
    bool first = true;
    for (float v : values) {
      if (!first) out.WriteFieldSeparator();
      out.WriteNumberField(v);
      first = false;
    }
  };
  // The field writer stores a double quote inside a text as an apostrophe
  // (StorableName), so every name and title reads back whole.
  auto text = [&out](std::string_view s) {
    out.WriteFieldSeparator();
    out.WriteTextField(s);
  };

  numbers({obs.year, obs.month, obs.day, obs.timeZone, obs.hour, obs.minute, obs.longitudeDeg,
           obs.longitudeMin, obs.longitudeSec, obs.latitudeDeg, obs.latitudeMin, obs.latitudeSec,
           obs.raHour, obs.raMin, obs.raSec, obs.decDeg, obs.decMin, obs.decSec});
  out.EndLine();
  numbers({plot.xMin, plot.xMax, plot.xTics});
  text(plot.xAxisName);
  out.EndLine();
  numbers({plot.yMin, plot.yMax, plot.yTics});
  text(plot.yAxisName);
  out.EndLine();
  numbers({plot.pointColour, plot.axisColour});
  out.EndLine();
  numbers({plot.xScale, plot.yScale});
  out.EndLine();
  numbers({plot.plotLeft, plot.plotTop});
  out.EndLine();
  numbers({plot.widthFactor, plot.heightFactor});
  out.EndLine();
  numbers({plot.realtimeIncrement});
  out.EndLine();
  numbers({plot.realtimeDelay});
  out.EndLine();
  numbers({static_cast<float>(cat.count)});
  out.EndLine();
  out.WriteTextField(cat.summaryLine);
  out.EndLine();

  // The columns are read in place (a whole entry would copy its name); a
  // count beyond the slots fails where the slot lookup would.
  for (int k = 1; k <= cat.count; ++k) {
    if (k > Catalogue::kLastSlot) Fail(code::kSubscriptOutOfRange);
    const auto i = static_cast<std::size_t>(k);
    numbers({cat.coordX[i], cat.coordY[i], cat.magnitude[i]});
    text(cat.name[i].view());
    out.EndLine();
  }
  con.CloseFile();
}

void ClearCatalogue(ProgramState& state) {
  Catalogue& cat = state.catalogue;
  PlotList& list = state.plotList;
  cat.count = 0;
  cat.baseCount = 0;
  cat.loadPosition = 1;
  cat.holdsCelestial = 1;
  list.plotCount = 0;
  list.cursor = 1;
  state.solar.solarBlockStart = 0;

  for (int k = 0; k < Catalogue::kSlots; ++k) cat.SetEntry(k, CatalogueEntry{});
  for (auto* column : {&list.magnitude, &list.xValue, &list.yValue, &list.pixelX, &list.pixelY})
    std::fill(column->begin(), column->end(), 0.0f);
  for (FixedName& n : list.name) n.clear();

  // Slot 1 holds a harmless point so that a plot of the empty catalogue still
  // has a valid first entry.
  CatalogueEntry harmless;
  harmless.coordX = 0.01f;
  harmless.coordY = 0.01f;
  harmless.magnitude = 8;
  cat.SetEntry(1, harmless);
}

void SetMergePoint(ProgramState& state) { state.catalogue.loadPosition = state.catalogue.count + 1; }

}  // namespace korvelin
