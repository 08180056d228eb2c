// The catalogue file: its fields and their order, in one place for every
// program that reads or writes one (the program's start-up, RECALL and SAVE,
// and the command-line catalogue tool). A stream of number and text fields
// (platform/Fields.h): 11 header lines, then one line per object.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "model/astro/ObserverSettings.h"
#include "model/catalogue/Catalogue.h"
#include "model/plotter/PlotView.h"
#include "text/Error.h"
#include "text/Fields.h"

namespace korvelin {

// The most bytes a catalogue file can take: 5001 records of four fields and
// the header's 41, each field at most 255 characters with its quotes and
// separator, come to about 5.2 MB; the bound leaves three times that for
// blanks and line ends. A file that goes on beyond it (a device such as
// /dev/zero, a huge sparse file) cannot be a catalogue and is not read.
inline constexpr std::size_t kMostCatalogueBytes = std::size_t{16} << 20;

// Line 1: the 18 observer settings.
inline constexpr float ObserverSettings::*kObserverFileFields[] = {
    &ObserverSettings::year,         &ObserverSettings::month,        &ObserverSettings::day,
    &ObserverSettings::timeZone,     &ObserverSettings::hour,         &ObserverSettings::minute,
    &ObserverSettings::longitudeDeg, &ObserverSettings::longitudeMin, &ObserverSettings::longitudeSec,
    &ObserverSettings::latitudeDeg,  &ObserverSettings::latitudeMin,  &ObserverSettings::latitudeSec,
    &ObserverSettings::raHour,       &ObserverSettings::raMin,        &ObserverSettings::raSec,
    &ObserverSettings::decDeg,       &ObserverSettings::decMin,       &ObserverSettings::decSec};

// Lines 2 to 9: the plot settings a file keeps (the magnitude filter and the
// window's working values are not among them). Each field is a number or,
// where `number` is null, a text; `endsLine` closes its line.
struct PlotFileField {
  float PlotSettings::*number = nullptr;
  std::string PlotSettings::*text = nullptr;
  bool endsLine = false;
};
inline constexpr PlotFileField kPlotFileFields[] = {{&PlotSettings::xMin},
                                                    {&PlotSettings::xMax},
                                                    {&PlotSettings::xTics},
                                                    {nullptr, &PlotSettings::xAxisName, true},
                                                    {&PlotSettings::yMin},
                                                    {&PlotSettings::yMax},
                                                    {&PlotSettings::yTics},
                                                    {nullptr, &PlotSettings::yAxisName, true},
                                                    {&PlotSettings::pointColour},
                                                    {&PlotSettings::axisColour, nullptr, true},
                                                    {&PlotSettings::xScale},
                                                    {&PlotSettings::yScale, nullptr, true},
                                                    {&PlotSettings::plotLeft},
                                                    {&PlotSettings::plotTop, nullptr, true},
                                                    {&PlotSettings::widthFactor},
                                                    {&PlotSettings::heightFactor, nullptr, true},
                                                    {&PlotSettings::realtimeIncrement, nullptr, true},
                                                    {&PlotSettings::realtimeDelay, nullptr, true}};

// The record count of line 10 as a slot count: rounded to a whole number,
// since counts index the columns. A negative (or unreadable) count would make
// the catalogue size negative, so it reads as no records.
inline int RecordCount(float n) {
  if (!(n > 0)) return 0;
  const float rounded = std::nearbyint(n);
  return rounded > Catalogue::kSlots ? Catalogue::kSlots : static_cast<int>(rounded);
}

// Reading takes its fields from any source with ReadNumberField() and
// ReadTextField() (the console's open file, a FieldReader), and stores
// every field the moment it is read: a file that ends early leaves the
// settings and records read so far in place, and the source's failure
// (code 62) goes on to the caller.

// Lines 1 to 11: the observer settings into `observer` (null: read and
// dropped), the plot settings into `plot`, the record count into
// `catalogue.count` (at most the last slot) and line 11 into its
// summaryLine. Returns the record count n.
template <typename FieldSource>
int ReadCatalogueHeader(FieldSource& in, ObserverSettings* observer, PlotSettings& plot, Catalogue& catalogue) {
  for (float ObserverSettings::*field : kObserverFileFields) {
    const float value = in.ReadNumberField();
    if (observer != nullptr) observer->*field = value;
  }
  for (const PlotFileField& field : kPlotFileFields) {
    if (field.number != nullptr) {
      plot.*field.number = in.ReadNumberField();
    } else {
      plot.*field.text = in.ReadTextField();
    }
  }
  const int n = RecordCount(in.ReadNumberField());
  catalogue.count = std::min(n, Catalogue::kLastSlot);
  catalogue.summaryLine = in.ReadTextField();
  return n;
}

// The n records into slots firstSlot onward, field by field (a record cut
// short by the end of the file keeps what was read), each with its celestial
// copy taken from the working pair just read. Then count = baseCount =
// firstSlot - 1 + n. A record beyond the last slot is code 9, with the slots
// up to the last one loaded and count = baseCount = the last slot, so that
// the catalogue is consistent with what is reported.
template <typename FieldSource>
void ReadCatalogueRecords(FieldSource& in, Catalogue& catalogue, int firstSlot, int n) {
  for (int slot = firstSlot; slot < firstSlot + n; ++slot) {
    if (slot > Catalogue::kLastSlot) {
      catalogue.count = catalogue.baseCount = Catalogue::kLastSlot;
      Fail(code::kSubscriptOutOfRange, "catalogue file has more records than slots");
    }
    const auto k = static_cast<std::size_t>(slot);
    catalogue.coordX[k] = in.ReadNumberField();
    catalogue.coordY[k] = in.ReadNumberField();
    catalogue.magnitude[k] = in.ReadNumberField();
    catalogue.name[k] = in.ReadTextField();
    catalogue.celestialRa[k] = catalogue.coordX[k];
    catalogue.celestialDec[k] = catalogue.coordY[k];
  }
  catalogue.count = firstSlot - 1 + n;
  catalogue.baseCount = catalogue.count;
}

// Why the program would stop at start-up with a default catalogue of this
// header, or "" when it starts. The header is read by ReadCatalogueHeader
// (a file that ends too early is code 62 there); then start-up computes the
// block of bodies for the clock moment with the header's time zone, and a
// zone so far off that their angles cannot be reduced (code 6) stops every
// start the same way, before any menu could change it. `atStart` is the
// header's observer settings with the clock's date and time put in, as
// start-up puts them. Tells in words what the header sets, for a message.
std::string StartUpFault(const ObserverSettings& atStart);

// The whole file: the header from `observer`, `plot` and the catalogue's
// count and summaryLine, then slots 1 to count, their working pairs as held
// (after a horizon conversion, azimuths and altitudes). A count beyond the
// last slot fails with code 9 where that slot would be written. Texts go
// through the writer, which stores a double quote as an apostrophe.
void WriteCatalogueFields(FieldWriter& out, const ObserverSettings& observer, const PlotSettings& plot,
                          const Catalogue& catalogue);

}  // namespace korvelin
