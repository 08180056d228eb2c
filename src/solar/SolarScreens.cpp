#include "solar/SolarScreens.h"

#include <array>
#include <cstddef>
#include <string>

#include "astro/Observer.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/CatalogueBodies.h"
#include "model/solar/Planets.h"
#include "model/solar/SunMoon.h"
#include "platform/Console.h"
#include "state/ProgramState.h"
#include "text/NumberParsing.h"
#include "ui/Menu.h"
#include "ui/MenuRows.h"

namespace korvelin {

namespace {

constexpr int kFirstBodyRow = 7;

// One body row of both menus.
struct BodyItem {
  const char* label;
  const char* code;  // SolarChoice
  const char* name;  // the body name the function tables print
};

constexpr std::array<BodyItem, 10> kBodies = {{
    {"M E R C U R Y [F1]", "1", "MERCURY"},
    {"V E N U S [F2]", "2", "VENUS"},
    {"M A R S [F3]", "4", "MARS"},
    {"J U P I T E R [F4]", "5", "JUPITER"},
    {"S A T U R N [F5]", "6", "SATURN"},
    {"U R A N U S [F6]", "7", "URANUS"},
    {"N E P T U N E [F7]", "8", "NEPTUNE"},
    {"P L U T O [F8]", "9", "PLUTO"},
    {"S U N [F9]", "S", "SUN"},
    {"M O O N [F10]", "M", "MOON"},
}};

// "A L L " follows the bodies on the solar-system menu (the observer form
// opens that menu with the arrow on row 17); the function tables' menu opens
// on "S U N [F9]", the ninth body.
constexpr int kAllRow = kFirstBodyRow + static_cast<int>(kBodies.size());
static_assert(kAllRow == 17);
constexpr int kFunctionMenuStartRow = kFirstBodyRow + 8;

const char* const kAllLabel = "A L L ";
const char* const kQuitLabel = "Q U I T <ESC>";

MenuSpec BodyMenuLayout(const MenuState& menu, bool withAll) {
  MenuSpec layout;
  layout.title = "S  O  L      S  Y  S  T  E  M";
  layout.titleColumn = 25;
  layout.firstRow = kFirstBodyRow;
  layout.rowStep = 1;
  for (const BodyItem& b : kBodies) layout.labels.emplace_back(b.label);
  if (withAll) layout.labels.emplace_back(kAllLabel);
  layout.labels.emplace_back(kQuitLabel);
  layout.functionKeys = static_cast<int>(kBodies.size());
  layout.escRow = kFirstBodyRow + static_cast<int>(layout.labels.size()) - 1;
  layout.frames = 2;
  layout.frameColour = menu.frameColour;
  return layout;
}

// The body row under the arrow, or nullptr for ALL and QUIT.
const BodyItem* BodyAt(int row) {
  const int k = row - kFirstBodyRow;
  if (k < 0 || k >= static_cast<int>(kBodies.size())) return nullptr;
  return &kBodies[static_cast<std::size_t>(k)];
}

// 0 for the Sun and the Moon, the planet number for a planet.
float PlanetNumberOf(const std::string& code) { return static_cast<float>(ParseNumber(code)); }

bool IsPlanetCode(const std::string& code) {
  if (code.size() != 1 || code[0] < '1' || code[0] > '9') return false;
  return code[0] != '0' + kEarth;
}

}  // namespace

void RunSolarSystem(ProgramState& state) {
  // Whatever was computed before is dropped, so the catalogue carries one
  // set of bodies for one moment.
  state.console.ClearScreen();
  state.catalogue.count = state.catalogue.baseCount;
  state.solar.solarBlockStart = 0;
  state.solar.BodyKind = 0;
  state.menu.formForSolarSystem = 1;

  // The form ends with the body menu, except after Q at its first question,
  // which keeps the previous choice: the previous body again, or after an
  // all-bodies run the whole run again, so the ten bodies stay together.
  SolarSystemForm(state);
  ComputeChoice(state.observer, state.solar, state.catalogue);
  state.menu.menuRow = main_menu::kSolarSystem.row;
}

void SolarSystemForm(ProgramState& state) {
  if (ObserverForm(state) != FormEnd::kMomentTaken) return;
  state.menu.menuRow = kAllRow;
  SolarSystemMenu(state);
}

void SolarSystemMenu(ProgramState& state) {
  const MenuSpec layout = BodyMenuLayout(state.menu, true);
  MenuScreen(state, layout);
  const int row = state.menu.menuRow;
  SolarState& solar = state.solar;
  if (const BodyItem* body = BodyAt(row)) {
    solar.SolarChoice = body->code;
    solar.PlanetNumber = PlanetNumberOf(body->code);
    // The next HORIZON walks through the form and converts this body, which
    // now stands in the single-object position.
    state.observer.defaultAnswer = "N";
    state.observer.libraryAnswer = "N";
  } else if (row == kAllRow) {
    solar.SolarChoice = "Y";
    solar.PlanetNumber = 10;
  } else {
    solar.SolarChoice = "N";
  }
  solar.BodyKind = 0;
}

void FunctionBodyMenu(ProgramState& state) {
  const MenuSpec layout = BodyMenuLayout(state.menu, false);
  state.menu.menuRow = kFunctionMenuStartRow;
  MenuScreen(state, layout);
  SolarState& solar = state.solar;
  if (const BodyItem* body = BodyAt(state.menu.menuRow)) {
    solar.SolarChoice = body->code;
    solar.PlanetNumber = PlanetNumberOf(body->code);
    solar.bodyName = body->name;
  } else {
    solar.SolarChoice = "N";
  }
}

void ComputeChoice(ObserverSettings& observer, SolarState& solar, Catalogue& cat) {
  const std::string& choice = solar.SolarChoice;
  if (choice == "S") {
    solar.BodyKind = 2;
    ComputeSun(observer, cat);
  } else if (choice == "M") {
    solar.BodyKind = 1;
    ComputeMoon(observer, solar, cat);
  } else if (choice == "Y") {
    ComputeAllBodies(observer, solar, cat);
  } else if (IsPlanetCode(choice)) {
    ComputePlanet(observer, solar, choice[0] - '0');
    // The entry waits, uncounted, for the single-object conversion that
    // completes it with the planet's azimuth and altitude.
    CatalogueEntry planet = cat.Entry(cat.count + 1);
    planet.name = SinglePlanetName(solar.planet.distance, solar.planet.apparentDiameter);
    planet.magnitude = 99;
    cat.SetEntry(cat.count + 1, planet);
  }
}

}  // namespace korvelin
