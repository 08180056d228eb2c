#include "astro/Observer.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/Console.h"
#include "text/Answers.h"
#include "text/NumberParsing.h"
#include "ui/TitleLogo.h"

namespace korvelin {

namespace {

// One question of the form: how its current value is shown and which values
// it accepts. A range is checked in single precision, the precision the field
// keeps, so that 59.9 typed for the minute compares equal to its upper limit.
struct NumberQuestion {
  int row;
  std::string_view prompt;
  float ObserverSettings::*field;
  std::string_view mask;  // empty: shown as a bare number
  std::optional<float> low, high;
};

class Form {
 public:
  explicit Form(ProgramState& state) : state_(state), con_(state.console) {}

  // Shows the current value, asks, and stores a non-empty answer; a value out
  // of range is kept and shown as the current value of the next asking, so the
  // user sees what was refused. Returns false when the accepted answer was
  // empty (the current value kept).
  bool Ask(const NumberQuestion& q) {
    float& value = state_.observer.*q.field;
    for (;;) {
      ShowValueColour(q.row);
      con_.Locate(q.row, state_.menu.formColumn);
      if (q.mask.empty()) {
        con_.PrintNumber(value);
      } else {
        con_.PrintFormatted(q.mask, static_cast<double>(value));
      }
      con_.Newline();
      const std::string answer = Prompt(q.row, q.prompt);
      if (!answer.empty()) value = static_cast<float>(ParseNumber(answer));
      const bool inRange = (!q.low || value >= *q.low) && (!q.high || value <= *q.high);
      if (inRange) return !answer.empty();
    }
  }

  void AskText(int row, std::string_view prompt, std::string& field) {
    ShowValueColour(row);
    con_.Locate(row, state_.menu.formColumn + 1);
    con_.PrintLine(field);
    const std::string answer = Prompt(row, prompt);
    if (!answer.empty()) field = answer;
  }

 private:
  // Rows 1-12 show their value in the frame colour; the single-object rows
  // below keep the colour the prompts left.
  void ShowValueColour(int row) {
    if (row <= 12) con_.SetColour(state_.menu.frameColour, state_.menu.backgroundColour);
  }

  std::string Prompt(int row, std::string_view prompt) {
    con_.SetColour(7, state_.menu.backgroundColour);
    con_.Locate(row, 1);
    return con_.InputText(prompt);
  }

  ProgramState& state_;
  platform::Console& con_;
};

using O = ObserverSettings;

// Rows 1-6: the moment.
const NumberQuestion kMoment[] = {
    {1, "year               ", &O::year, "", std::nullopt, std::nullopt},  // range set at run time
    {2, "month              ", &O::month, "", 1.0f, 12.0f},
    {3, "day                ", &O::day, "", 1.0f, 31.0f},
    {4, "time zone          ", &O::timeZone, "", -12.0f, 12.0f},
    {5, "hour               ", &O::hour, "+###.##", 0.0f, 24.0f},
    {6, "minute             ", &O::minute, "", 0.0f, 59.9f},
};

// Rows 7-12: the site.
const NumberQuestion kSite[] = {
    {7, "long. deg.         ", &O::longitudeDeg, "", std::nullopt, std::nullopt},
    {8, "long. min.         ", &O::longitudeMin, "", std::nullopt, std::nullopt},
    {9, "long. sec.         ", &O::longitudeSec, "", std::nullopt, std::nullopt},
    {10, "lat. deg.          ", &O::latitudeDeg, "", std::nullopt, std::nullopt},
    {11, "lat. min.          ", &O::latitudeMin, "", std::nullopt, std::nullopt},
    {12, "lat. sec.          ", &O::latitudeSec, "", std::nullopt, std::nullopt},
};

// Rows 14-19: the single object.
const NumberQuestion kObject[] = {
    {14, "ra. hour           ", &O::raHour, "+##.##", std::nullopt, std::nullopt},
    {15, "ra. min.           ", &O::raMin, "", std::nullopt, std::nullopt},
    {16, "ra. sec.           ", &O::raSec, "", std::nullopt, std::nullopt},
    {17, "dec. deg.          ", &O::decDeg, "+###.##", std::nullopt, std::nullopt},
    {18, "dec. min.          ", &O::decMin, "", std::nullopt, std::nullopt},
    {19, "dec. sec.          ", &O::decSec, "", std::nullopt, std::nullopt},
};

}  // namespace

FormEnd ObserverForm(ProgramState& state) {
  platform::Console& con = state.console;
  ObserverSettings& obs = state.observer;
  Form form(state);

  con.ClearScreen();
  form.AskText(1, "Default? Y/N      ", obs.defaultAnswer);

  bool answeredByDefault = false;
  if (BeginsWith(obs.defaultAnswer, 'y')) {
    obs.libraryAnswer.assign(1, 'Y');  // not = "Y": GCC 12 warns falsely (-Wrestrict) on that
    con.ClearScreen();
    answeredByDefault = true;
  } else if (BeginsWith(obs.defaultAnswer, 'q')) {
    return FormEnd::kQuit;
  } else {
    NumberQuestion year = kMoment[0];
    year.low = static_cast<float>(state.menu.yearMin);
    year.high = static_cast<float>(state.menu.yearMax);
    form.Ask(year);
    for (std::size_t i = 1; i < std::size(kMoment); ++i) form.Ask(kMoment[i]);
  }

  // SOL SYSTEM asks only for the moment.
  if (state.menu.formForSolarSystem == 1) return FormEnd::kMomentTaken;

  if (!answeredByDefault) {
    for (const NumberQuestion& q : kSite) form.Ask(q);
    form.AskText(13, "library in ?       ", obs.libraryAnswer);
    if (!BeginsWith(obs.libraryAnswer, 'y')) {
      bool lastAnswered = true;
      for (const NumberQuestion& q : kObject) lastAnswered = form.Ask(q);
      // An empty answer to the last question leaves without the working note.
      if (!lastAnswered) return FormEnd::kDone;
    }
  }

  if (state.catalogue.holdsCelestial != 0) {
    con.Locate(20, 34);
    con.PrintLine("WORKING:");
  }
  if (answeredByDefault) TitleLogo(state.console);
  return FormEnd::kDone;
}

void SetFromClock(ProgramState& state) {
  const std::string time = state.console.TimeText();  // "HH:MM:SS"
  const std::string date = state.console.DateText();  // "MM-DD-YYYY"
  auto part = [](const std::string& s, std::size_t pos, std::size_t len) {
    return static_cast<float>(ParseNumber(pos < s.size() ? std::string_view(s).substr(pos, len) : ""));
  };
  ObserverSettings& obs = state.observer;
  obs.hour = part(time, 0, 2);
  obs.minute = part(time, 3, 2);
  obs.month = part(date, 0, 2);
  obs.day = part(date, 3, 2);
  obs.year = part(date, date.size() >= 4 ? date.size() - 4 : 0, 4);
}

}  // namespace korvelin
