#include "tables/FunctionTables.h"

#include <cmath>
#include <string>

#include "model/astro/Horizon.h"
#include "model/astro/SummaryLine.h"
#include "model/astro/Time.h"
#include "model/solar/CatalogueBodies.h"
#include "model/solar/Planets.h"
#include "model/tables/TableSteps.h"
#include "platform/Console.h"
#include "platform/Graphics.h"
#include "solar/SolarScreens.h"
#include "text/Answers.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"
#include "ui/Menu.h"
#include "ui/MenuRows.h"
#include "ui/TitleLogo.h"

namespace korvelin {

namespace {

constexpr int kPromptColumn = 25;
constexpr int kDefaultColumn = 57;

// A question with its default shown on the right; the default is the answer
// when the user only presses Enter.
std::string AskWithDefault(platform::Console& c, int row, const char* prompt, const char* fallback) {
  c.Locate(row, kDefaultColumn);
  c.PrintText(fallback);
  c.Newline();
  c.Locate(row, kPromptColumn);
  const std::string answer = c.InputText(prompt);
  return answer.empty() ? fallback : answer;
}

// The single-planet distance text: five characters of the distance, "AU",
// five characters of the apparent diameter, "arcsec".
std::string DistanceText(const PlanetPosition& planet) {
  return NumberText(planet.distance).substr(0, 5) + "AU" +
         NumberText(planet.apparentDiameter).substr(0, 5) + "arcsec";
}

// What one table run asks.
struct TableAnswers {
  bool horizon = true;
  char stepKind = 'H';  // 'D' days, 'H' hours, anything else: the clock stands
  float step = 1;
  bool stopTest = false;
  float stopValue = 0;
  float iterations = 24;
};

// One step's entry: the slot the Sun or the Moon was just recorded in, or the
// next free slot for a planet or for the typed object.
void RecordStep(ProgramState& state, const TableAnswers& answers) {
  Catalogue& cat = state.catalogue;
  SolarState& solar = state.solar;
  const ObserverSettings& o = state.observer;
  const bool recorded = solar.SolarChoice == "S" || solar.SolarChoice == "M";

  int slot = recorded ? cat.count : cat.count + 1;
  if (answers.horizon) {
    state.time = SiderealTimeOf(state.observer);
    const double ra = ObjectRaHours<double>(o);
    const double dec = ObjectDecDegrees<double>(o);
    state.conversion = HorizonPlaceOf(state.time, state.observer, ra, dec);
    state.catalogue.summaryLine = SummaryLineOf(state.observer);
    cat.holdsCelestial = 0;
    CatalogueEntry step = cat.Entry(slot);
    // The celestial copy keeps the step's own place, so a later conversion
    // of the catalogue finds this object where it was.
    step.celestialRa = ObjectRaHours<float>(o);
    step.celestialDec = ObjectDecDegrees<float>(o);
    step.coordX = static_cast<float>(state.conversion.azimuth);
    step.coordY = static_cast<float>(state.conversion.altitude);
    cat.SetEntry(slot, step);
    cat.count = slot;
  } else if (!recorded) {
    AppendComputedBody(state.catalogue, state.observer);
    slot = cat.count;
  }

  const auto i = static_cast<std::size_t>(slot);
  if (solar.SolarChoice == "S") {
    cat.name[i] = "SUN";
  } else if (solar.SolarChoice == "M") {
    cat.name[i] = "MOON" + NumberText(solar.lunar.illuminatedFraction).substr(0, 3);
  } else {
    // A planet, or no body at all: then the name last chosen on the body
    // menu and the last planet's distance, and the magnitude the slot held.
    cat.name[i] = solar.bodyName + DistanceText(solar.planet);
    if (solar.SolarChoice != "N") cat.magnitude[i] = 99;
  }
  if (solar.SolarChoice == "S" || solar.SolarChoice == "M") cat.magnitude[i] = 99;
}

}  // namespace

void StepDays(ObserverSettings& observer, const MenuState& menu, float step) {
  StepClockDays(observer, step, menu.yearMin, menu.yearMax);
}

void StepHours(ObserverSettings& observer, const MenuState& menu, float& step) {
  StepClockHours(observer, step, menu.yearMin, menu.yearMax);
}

void JulianToCalendar(ProgramState& state) {
  auto& c = state.console;
  c.ClearScreen();
  c.Line(100, 0, 539, 200, platform::ColourIndex(state.plot.axisColour), platform::LineShape::kBox);
  c.Locate(2, 30);
  const float julianDate = static_cast<float>(ParseNumber(c.InputText("JULIAN DATE ")));
  const CalendarDate date = CalendarOfJulianDate(julianDate);

  const struct {
    int row;
    const char* label;
    float value;
  } lines[] = {{4, "MONTH  ", date.month}, {5, "DY     ", date.day}, {6, "YEAR   ", date.year},
               {7, "HOUR   ", date.hour}};
  for (const auto& line : lines) {
    c.Locate(line.row, 30);
    c.PrintText(line.label);
    c.PrintNumber(line.value);
    c.Newline();
  }
  c.Locate(24, 34);
  c.PrintText("PRESS ANY KEY");
  WaitForAnyKey(c);
}

void RunFunctionTables(ProgramState& state) {
  auto& c = state.console;
  SolarState& solar = state.solar;
  Catalogue& cat = state.catalogue;
  solar.functionFlag = true;
  state.menu.menuRow = main_menu::kFunction.row;

  // The questions.
  c.ClearScreen();
  c.Line(0, 0, 639, 349, platform::ColourIndex(state.plot.axisColour), platform::LineShape::kBox);
  c.Locate(3, kPromptColumn);
  const std::string converter = c.InputText("JULIAN->CALENDAR [Y/N]      ");
  if (BeginsWith(converter, 'Y')) {
    JulianToCalendar(state);
    state.menu.menuRow = main_menu::kFunction.row;
    return;
  }
  if (BeginsWith(converter, 'Q')) return;

  TableAnswers answers;
  answers.horizon = !BeginsWith(AskWithDefault(c, 7, "CELESTIAL OR HORIZON [C/H]  ", "H"), 'C');
  const std::string kind = AskWithDefault(c, 9, "FUNC DAY/HOUR   [D/H]       ", "H");
  answers.stepKind = BeginsWith(kind, 'D') ? 'D' : BeginsWith(kind, 'H') ? 'H' : ' ';
  answers.step = static_cast<float>(ParseNumber(AskWithDefault(c, 11, "STEP  + [0...100]           ", "1")));
  const std::string stop = AskWithDefault(c, 13, "ALTITUDE STOP [N/-90..90]   ", "N");
  answers.stopTest = !BeginsWith(stop, 'N');
  if (answers.stopTest) answers.stopValue = static_cast<float>(ParseNumber(stop));
  answers.iterations =
      static_cast<float>(ParseNumber(AskWithDefault(c, 17, "#ITERATIONS  [1...365]      ", "24")));

  // The body, kept for every step.
  FunctionBodyMenu(state);
  state.menu.menuRow = main_menu::kFunction.row;
  const std::string choice = solar.SolarChoice;
  const float planetNumber = solar.PlanetNumber;

  // The table replaces every computed entry after the loaded objects.
  c.ClearScreen();
  cat.count = cat.baseCount;
  solar.solarBlockStart = 0;
  solar.BodyKind = 0;
  c.SetColour(state.menu.frameColour);
  TitleLogo(state.console);

  float before = 0;
  for (float i = 1; i <= answers.iterations; i += 1) {
    c.Locate(21, 35);
    c.PrintText("WORKING:");
    c.Locate(21, 44, 0);
    c.PrintNumber(i);

    ComputeChoice(state.observer, state.solar, state.catalogue);
    RecordStep(state, answers);
    solar.SolarChoice = choice;
    solar.PlanetNumber = planetNumber;

    if (answers.stepKind == 'D') StepDays(state.observer, state.menu, answers.step);
    if (answers.stepKind == 'H') StepHours(state.observer, state.menu, answers.step);

    // From the second step on, stop once the value moves beyond the stop
    // value: rising while above it, or sinking while below it. A body that
    // is already past the stop value and still moving away stops at once;
    // an unchanged value never stops.
    const float now = cat.coordY[static_cast<std::size_t>(cat.count)];
    if (answers.stopTest && i > 1) {
      const float limit = answers.stopValue;
      const bool rose = before < now && now > limit;
      const bool sank = before > now && now < limit;
      if (rose || sank) break;
    }
    before = now;
  }
  state.menu.menuRow = main_menu::kFunction.row;
}

}  // namespace korvelin
