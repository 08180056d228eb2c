#include "shell/StartUp.h"

#include <string>

#include "astro/Conversion.h"
#include "astro/Observer.h"
#include "catalogue/CatalogueFile.h"
#include "model/astro/SummaryLine.h"
#include "model/catalogue/CatalogueFormat.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/CatalogueBodies.h"
#include "platform/Console.h"
#include "plotter/PlotWindow.h"
#include "shell/ErrorRecovery.h"
#include "shell/MainMenu.h"
#include "shell/PlotterMenu.h"
#include "text/Error.h"
#include "ui/MenuRows.h"
#include "ui/TitleLogo.h"

namespace korvelin {

namespace {

constexpr const char* kDefaultCatalogue = "ASTRO.DAT";

void ShowTitleScreen(ProgramState& state) {
  auto& c = state.console;
  c.Line(0, 0, 639, 349, std::nullopt, platform::LineShape::kBox);
  c.Line(2, 2, 637, 347, std::nullopt, platform::LineShape::kBox);
  c.Locate(2, 19, 0);
  c.PrintLine("K   O   R   V   E   L   I   N      2 . 3 ");
  c.Locate(4, 31);
  c.PrintLine("the astronomy tool");
  c.SetColour(3, 0);
  c.Locate(21, 28);
  c.PrintLine("KORVELIN developers");
  c.Locate(22, 28);
  c.PrintLine("2026, free to share");
  TitleLogo(state.console);
  // Start-up takes no time any more: hold the picture long enough to be seen.
  c.Delay(1);
  state.catalogue.summaryLine = SummaryLineOf(state.observer);
}

// The values every run starts from before the default catalogue is read.
void FirstStageDefaults(ProgramState& state) {
  auto& m = state.menu;
  m.menuRow = main_menu::kHelp.row;
  m.menuIndent = 34;
  m.formColumn = 50;
  m.frameColour = 3;
  m.backgroundColour = 0;
  m.textColour = 7;
  m.batchMode = 0;

  auto& cat = state.catalogue;
  cat.count = 0;
  cat.baseCount = 0;
  cat.loadPosition = 1;
  cat.fileName = kDefaultCatalogue;

  auto& s = state.solar;
  s.eclipseSunMoonWindow = 0.4f;
  s.eclipseNodeWindow = 1.2f;
  s.solarBlockStart = 0;
  s.PlanetNumber = 1;

  // The catalogue file read next may set its own view, scales and colours.
  state.plot = PlotSettings{};

  state.observer.defaultAnswer = "Y";
  state.observer.libraryAnswer = "Y";
}

// Whatever the default catalogue held, every run starts with these.
void SecondStageDefaults(ProgramState& state) {
  state.solar.PlanetNumber = 10;
  state.solar.SolarChoice = "Y";
  const PlotSettings fresh;
  state.plot.realtimeIncrement = fresh.realtimeIncrement;
  state.plot.minMagnitude = fresh.minMagnitude;
  state.plot.maxMagnitude = fresh.maxMagnitude;
  state.catalogue.count = state.catalogue.baseCount;
  state.solar.solarBlockStart = 0;
  state.menu.lastErrorCode = 0;
  state.menu.yearMin = 1600;
  state.menu.yearMax = 2400;
  state.solar.distance = 0;
  state.menu.formForSolarSystem = 1;
  state.solar.BodyKind = 0;
  state.menu.solarBodyColour = 12;
}

// What went wrong with the default catalogue, in words, for the message
// that ends the run.
std::string CatalogueFault(int errorCode, bool empty) {
  switch (errorCode) {
    case code::kFileNotFound:
      return "there is no such file";
    case code::kInputPastEnd:
      return empty ? "the file is empty" : "the file ends before all its fields are read (it is cut short or damaged)";
    case code::kSubscriptOutOfRange:
      return "the file holds more than the catalogue has room for";
    case code::kPermissionDenied:
      return "there is no permission to read it";
    case code::kBadFileName:
      return "it is a folder, not a file";
    case code::kDeviceTimeout:
      return "it sends nothing";
    case code::kTooManyFiles:
      return "too many files are open";
    default:
      return "it cannot be read";
  }
}

bool IsEmptyFile(platform::Os& os, const std::string& path) {
  try {
    return os.ReadFile(path, 1).empty();
  } catch (const KorvelinError&) {
    return false;
  }
}

void ReadDefaultCatalogue(ProgramState& state) {
  auto& os = state.console.os();
  const std::string path = os.FindDataFile(kDefaultCatalogue);
  try {
    ReadCatalogueFile(state, path, 1, true);
  } catch (const KorvelinError& e) {
    // Nothing can be shown without a catalogue, and no recovery is armed yet.
    const bool missing = e.code() == code::kFileNotFound;
    const bool empty = e.code() == code::kInputPastEnd && IsEmptyFile(os, path);
    const std::string where = missing ? " (looked in the current directory and in " + os.DataDirectory() + ")"
                                      : path == kDefaultCatalogue ? " in the current directory"
                                                                  : " at " + path;
    throw FatalError(std::string("cannot read the default catalogue ") + kDefaultCatalogue + where + ": " +
                     CatalogueFault(e.code(), empty) + " (error " + std::to_string(e.code()) + ")");
  }
  state.catalogue.fileName = kDefaultCatalogue;
}

// The bodies for the clock moment, with the time zone the default catalogue
// gave. A zone so far off that the bodies cannot be computed would stop every
// start the same way, so it ends the run with a message that names it. The
// check is the one korvelin-catalogue makes of a site file's header, so that
// it never writes a header this refuses.
void ComputeStartUpBodies(ObserverSettings& observer, SolarState& solar, Catalogue& catalogue) {
  const std::string fault = StartUpFault(observer);
  if (!fault.empty()) {
    throw FatalError(std::string("cannot compute the sky at start-up: the default catalogue ") + kDefaultCatalogue +
                     " " + fault + ": error " + std::to_string(code::kOverflow) + " (overflow)");
  }
  ComputeAllBodies(observer, solar, catalogue);
}

// Start-up before the error recovery is armed: screen, title screen and logo,
// first defaults, the default catalogue. A failure reading the default
// catalogue throws FatalError.
void StartUpStageOne(ProgramState& state) {
  auto& c = state.console;
  c.ClearScreen();
  c.KeyLineOff();
  c.SetScreenMode(0);
  c.SetColour(7, 7);
  c.SetScreenMode(9);
  c.SetColour(14, 0);
  // The mode change cleared to the grey of the colours before it; the title
  // stands on black.
  c.ClearScreen();
  ShowTitleScreen(state);
  FirstStageDefaults(state);
  c.SetColour(state.menu.textColour, state.menu.backgroundColour);
  ReadDefaultCatalogue(state);
  // The month lengths are a constant table (kMonthLengths).
}

// Start-up after the recovery is armed: clock, second defaults, and the
// first look at the sky.
void StartUpStageTwo(ProgramState& state) {
  auto& c = state.console;
  if (state.catalogue.holdsCelestial != 0) {
    c.Locate(20, 34);
    c.PrintLine("WORKING:");
  }
  SetFromClock(state);
  SecondStageDefaults(state);
  ComputeStartUpBodies(state.observer, state.solar, state.catalogue);
  HorizonConversion(state);
  RunPlotWindow(state);
}

}  // namespace

void StartUp(ProgramState& state) {
  StartUpStageOne(state);
  bool startingUp = true;
  for (;;) {
    try {
      if (startingUp) {
        startingUp = false;
        StartUpStageTwo(state);
        PlotterMenu(state);
        state.menu.menuRow = main_menu::kPlot.row;
      }
      MainMenu(state);
    } catch (const KorvelinError& e) {
      try {
        ErrorRecovery(state, e.code());
      } catch (const KorvelinError& inner) {
        // The recovery cannot recover from itself.
        throw FatalError("error " + std::to_string(inner.code()) + " while recovering from error " +
                         std::to_string(e.code()));
      }
    }
  }
}

}  // namespace korvelin
