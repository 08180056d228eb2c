#include "eclipse/EclipseFinder.h"

#include <cmath>
#include <string>

#include "model/solar/CatalogueBodies.h"
#include "model/solar/Planets.h"
#include "model/solar/SunMoon.h"
#include "platform/Console.h"
#include "platform/Graphics.h"
#include "text/Answers.h"
#include "text/NumberParsing.h"
#include "ui/Menu.h"
#include "ui/MenuRows.h"

namespace korvelin {

namespace {

constexpr int kValueColumn = 46;
const char* const kWindowMask = "+##.###";
const char* const kQuitHint = "PRESS Q TO EXIT";
const char* const kAnyKeyHint = "PRESS ANY KEY     ";
const char* const kMessage = "POSSIBLE ECLIPSE ON THIS DATE";

// A print statement at a place: the text, then the line end it implies.
void PrintAt(platform::Console& c, int row, int column, const std::string& text) {
  c.Locate(row, column);
  c.PrintText(text);
  c.Newline();
}

void PrintMaskAt(platform::Console& c, int row, int column, const char* mask, double value) {
  c.Locate(row, column);
  c.PrintFormatted(mask, value);
  c.Newline();
}

// A question with its current value shown on the right: the answer, or the
// empty text when the user only pressed Enter.
std::string AskWithValue(platform::Console& c, int row, const char* prompt) {
  c.Locate(row, 2);
  return c.InputText(prompt);
}

}  // namespace

EclipseDay ComputeEclipseDay(ObserverSettings& observer, SolarState& solar, Catalogue& catalogue) {
  EclipseDay day;
  solar.BodyKind = 2;
  ComputeSun(observer, catalogue);
  day.sun = ObjectRaHours<float>(observer);
  day.antiSun = day.sun >= 12 ? day.sun - 12 : day.sun + 12;

  solar.BodyKind = 1;
  ComputeMoon(observer, solar, catalogue);
  day.moon = ObjectRaHours<float>(observer);

  // The nodes lie on the ecliptic; their longitudes are used unreduced.
  SetSingleObjectPlace(observer, EquatorialPlaceAt(observer, solar.lunar.ascendingNode, 0));
  day.ascending = ObjectRaHours<float>(observer);
  SetSingleObjectPlace(observer, EquatorialPlaceAt(observer, solar.lunar.descendingNode, 0));
  day.descending = ObjectRaHours<float>(observer);
  return day;
}

void ShowPossibleEclipse(platform::Console& c) {
  c.Locate(22, 34);
  c.PrintSpaces(15);
  c.Newline();
  PrintAt(c, 21, 34, kAnyKeyHint);
  PrintAt(c, 23, 25, kMessage);
  WaitForAnyKey(c);
  PrintAt(c, 22, 34, kQuitHint);
  c.Locate(23, 25);
  c.PrintSpaces(29);
  c.Newline();
}

void PossibleEclipse(ProgramState& state, float s, float a, float m, float n1, float n2) {
  const EclipseVerdict verdict =
      JudgeEclipseDay({s, a, m, n1, n2}, state.solar.eclipseSunMoonWindow, state.solar.eclipseNodeWindow);
  if (verdict.nearAscending) ShowPossibleEclipse(state.console);
  if (verdict.nearDescending) ShowPossibleEclipse(state.console);
}

void RunEclipseFinder(ProgramState& state) {
  auto& c = state.console;
  auto& o = state.observer;
  auto& solar = state.solar;
  solar.eclipseFlag = true;
  c.ClearScreen();
  c.Line(0, 0, 639, 349, platform::ColourIndex(state.plot.axisColour), platform::LineShape::kBox);

  // The questions, each after its current value on the right.
  c.Locate(2, kValueColumn);
  c.PrintNumber(o.year);
  c.Newline();
  if (const std::string a = AskWithValue(state.console, 2, "YEAR :              "); !a.empty())
    o.year = static_cast<float>(ParseNumber(a));
  c.Locate(3, kValueColumn);
  c.PrintNumber(o.month);
  c.Newline();
  float firstMonth = o.month;
  if (const std::string a = AskWithValue(state.console, 3, "MONTH :             "); !a.empty())
    firstMonth = static_cast<float>(ParseNumber(a));
  PrintMaskAt(c, 4, kValueColumn, kWindowMask, solar.eclipseSunMoonWindow);
  if (const std::string a = AskWithValue(state.console, 4, "SUN-MOON WINDOW :   "); !a.empty())
    solar.eclipseSunMoonWindow = static_cast<float>(ParseNumber(a));
  PrintMaskAt(c, 5, kValueColumn, kWindowMask, solar.eclipseNodeWindow);
  if (const std::string a = AskWithValue(state.console, 5, "NODE WINDOW :       "); !a.empty())
    solar.eclipseNodeWindow = static_cast<float>(ParseNumber(a));

  PrintAt(c, 22, 34, kQuitHint);
  c.Line(186, 86, 430, 264, state.menu.frameColour, platform::LineShape::kBox);

  for (float month = firstMonth; month <= 12; month += 1) {
    // A first month of 0 or 13 finds no day; a negative one lies outside the table.
    const int days = MonthLengthAt(month);
    for (int dayOfMonth = 1; dayOfMonth <= days; ++dayOfMonth) {
      o.month = month;
      o.day = static_cast<float>(dayOfMonth);
      // The date and the labels of the five values.
      PrintMaskAt(c, 8, 26, "##", o.month);
      PrintMaskAt(c, 8, 32, "##", o.day);
      PrintMaskAt(c, 8, 38, "####", o.year);
      PrintAt(c, 10, 26, "SUN-12 :");
      PrintAt(c, 12, 26, "SUN :");
      PrintAt(c, 14, 26, "MOON :");
      PrintAt(c, 16, 26, "ASCENDING NODE :");
      PrintAt(c, 18, 26, "DESCENDING NODE :");

      const EclipseDay day = ComputeEclipseDay(state.observer, state.solar, state.catalogue);
      PrintMaskAt(c, 10, kValueColumn, kWindowMask, day.antiSun);
      PrintMaskAt(c, 12, kValueColumn, kWindowMask, day.sun);
      PrintMaskAt(c, 14, kValueColumn, kWindowMask, day.moon);
      PrintMaskAt(c, 16, kValueColumn, kWindowMask, day.ascending);
      PrintMaskAt(c, 18, kValueColumn, kWindowMask, day.descending);
      c.Newline();

      // Q leaves at once: the day just shown is not tested.
      const std::string key = c.PollKey();
      if (IsQuit(key)) {
        state.menu.menuRow = plotter_menu::kEclipse.row;
        return;
      }
      PossibleEclipse(state, day.sun, day.antiSun, day.moon, day.ascending, day.descending);
      c.Locate(21, 34);
      c.PrintSpaces(25);
      c.Newline();
      // The day's two entries are scratch; keep them from crowding the
      // catalogue past its capacity.
      if (state.catalogue.count > Catalogue::CatalogueCapacity)
        state.catalogue.count = Catalogue::CatalogueCapacity;
    }
  }

  PrintAt(c, 22, 34, kAnyKeyHint);
  WaitForAnyKey(c);
  state.menu.menuRow = plotter_menu::kEclipse.row;
}

}  // namespace korvelin
