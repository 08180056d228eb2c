#include "astro/Conversion.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <span>
#include <string>

#include "model/astro/Horizon.h"
#include "model/astro/SummaryLine.h"
#include "model/astro/Time.h"
#include "model/solar/BodyNames.h"
#include "platform/Console.h"
#include "state/ProgramState.h"
#include "ui/Menu.h"

namespace korvelin {

namespace {

// The answer tests compare the whole answer, unlike the form, which looks at
// the first letter only: "yes" typed in full converts the single object.
bool IsExactly(const std::string& answer, char lower) {
  return answer.size() == 1 && (answer[0] == lower || answer[0] == lower - 'a' + 'A');
}

// What PrintNumber shows for a whole number: the blank of a number that is
// not negative, the digits and a blank, written into `buffer`. Written
// directly because the counter is drawn for every object and the general
// number text is far slower.
struct CounterText {
  explicit CounterText(int n) {
    char* p = buffer;
    if (n >= 0) *p++ = ' ';
    p = std::to_chars(p, buffer + sizeof buffer - 1, n).ptr;
    *p++ = ' ';
    size = static_cast<std::size_t>(p - buffer);
  }
  std::string_view text() const { return {buffer, size}; }
  char buffer[16];
  std::size_t size;
};

// Every conversion ends so: the catalogue holds horizon coordinates now.
void FinishConversion(Catalogue& catalogue, const ObserverSettings& observer) {
  catalogue.summaryLine = SummaryLineOf(observer);
  catalogue.holdsCelestial = 0;
}

// The single-object result lines over the form: ALTITUDE, AZIMUTH, LST and
// JULIAN DATE on rows 21-24 (labels column 1, values column 20) and
// "PRESS ANY KEY" at row 25, column 34.
void ShowSingleResult(ProgramState& state) {
  platform::Console& con = state.console;
  struct ResultLine {
    int row;
    const char* label;
    const char* mask;
    double value;
  };
  const ResultLine lines[] = {
      {21, "ALTITUDE", "###.#", state.conversion.altitude},
      {22, "AZIMUTH", "###.#", state.conversion.azimuth},
      {23, "LST", "##.####", state.time.localSiderealTime},
      {24, "JULIAN DATE", "#######.###", state.time.julianDate},
  };
  for (const ResultLine& line : lines) {
    con.Locate(line.row, 1);
    con.PrintText(line.label);
    con.Locate(line.row, 20);
    con.PrintFormatted(line.mask, line.value);
  }
  // No line end on the two last rows: it would scroll the form away.
  con.Locate(25, 34);
  con.PrintText("PRESS ANY KEY");
}

// After a single-object conversion: slot count + 1 takes azimuth and
// altitude, is named "SUN" (BodyKind 2), "MOON" with three characters of the
// illuminated fraction (BodyKind 1) or keeps the name already there (a
// planet that the solar-system step prepared), and count grows by one. A
// slot beyond the last fails with code 9.
void StoreConvertedObject(ProgramState& state) {
  Catalogue& cat = state.catalogue;
  // A planet's name and magnitude wait in the slot (ComputeChoice).
  CatalogueEntry object = cat.Entry(cat.count + 1);
  object.coordX = static_cast<float>(state.conversion.azimuth);
  object.coordY = static_cast<float>(state.conversion.altitude);
  // The celestial copy is where every later conversion starts: it must be
  // this object's place, not what an earlier, dropped entry left in the slot.
  const ObserverSettings& o = state.observer;
  object.celestialRa = o.raHour + o.raMin / 60.0f + o.raSec / 3600.0f;
  object.celestialDec = o.decDeg + o.decMin / 60.0f + o.decSec / 3600.0f;
  if (state.solar.BodyKind == 2) {
    object.name = "SUN";
  } else if (state.solar.BodyKind == 1) {
    object.name = ConvertedMoonName(state.solar.lunar.illuminatedFraction);
  }
  cat.Append(object);
}

// The typed (or last computed) single object, converted and, outside the
// real-time update, shown and kept as a catalogue entry.
void ConvertSingleObject(ProgramState& state) {
  const ObserverSettings& o = state.observer;
  state.time = SiderealTimeOf(state.observer);
  const double ra = ObjectRaHours<double>(o);
  const double dec = ObjectDecDegrees<double>(o);
  state.conversion = HorizonPlaceOf(state.time, state.observer, ra, dec);
  if (state.menu.batchMode == 1) return;
  ShowSingleResult(state);
  StoreConvertedObject(state);
  WaitForAnyKey(state.console);
}

}  // namespace

void ConvertCatalogue(ProgramState& state, bool showCounter) {
  Catalogue& cat = state.catalogue;
  platform::Console& con = state.console;
  int& i = state.menu.objectIndex;
  if (cat.count < 1) {
    i = 1;
    return;  // an empty catalogue leaves the time and conversion results alone
  }
  // The settings do not change during the pass, so one sidereal time and one
  // site (the latitude and its sine and cosine) serve every object.
  state.time = SiderealTimeOf(state.observer);
  const ObserverSettings& o = state.observer;
  const HorizonSite site =
      HorizonSiteOf(state.time.localSiderealTime, SumOfParts<double>(o.latitudeDeg, o.latitudeMin, o.latitudeSec));
  // The objects are worked out a group at a time, which lets the processor
  // overlap them, but each result is stored only in its object's turn, after
  // its counter: whatever runs between two console operations (a view's
  // clock tick, which changes neither the settings nor the celestial copies)
  // sees the state exactly as if the objects were converted one by one.
  constexpr int kGroup = 16;
  ConversionResults results[kGroup];
  for (i = 1; i <= cat.count;) {
    const auto first = static_cast<std::size_t>(i);
    const auto n = static_cast<std::size_t>(std::min(kGroup, cat.count - i + 1));
    HorizonPlacesAt(site, std::span<const float>(cat.celestialRa.data() + first, n),
                    std::span<const float>(cat.celestialDec.data() + first, n), std::span(results, n));
    for (std::size_t k = 0; k < n; ++k, ++i) {
      if (showCounter) {
        con.Locate(20, 44);
        con.PrintText(CounterText(i).text());
      }
      const auto slot = static_cast<std::size_t>(i);
      state.conversion = results[k];
      cat.coordX[slot] = static_cast<float>(state.conversion.azimuth);
      cat.coordY[slot] = static_cast<float>(state.conversion.altitude);
    }
  }
}

void HorizonConversion(ProgramState& state) {
  platform::Console& con = state.console;
  const std::string& answer = state.observer.libraryAnswer;

  // Converting horizon coordinates again would start from the wrong pair;
  // only an explicit no (the single object) goes ahead.
  if (!IsExactly(answer, 'n') && state.catalogue.holdsCelestial == 0) {
    con.ClearScreen();
    con.Locate(12, 32);
    con.PrintLine("ALREADY CONVERTED");
    con.Delay(2);
    return;
  }

  con.SetColour(state.menu.frameColour, state.menu.backgroundColour);
  if (IsExactly(answer, 'y')) {
    ConvertCatalogue(state, true);
  } else {
    ConvertSingleObject(state);
  }
  FinishConversion(state.catalogue, state.observer);
}

void ConvertNow(ProgramState& state) {
  state.console.SetColour(state.menu.frameColour, state.menu.backgroundColour);
  ConvertCatalogue(state, true);
  FinishConversion(state.catalogue, state.observer);
}

}  // namespace korvelin
