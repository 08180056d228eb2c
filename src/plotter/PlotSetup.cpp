// The SET UP screen: plot settings on page 1, the observer's moment, site and
// single object on page 2.
#include "plotter/PlotSetup.h"

#include <string>
#include <string_view>

#include "platform/Console.h"
#include "text/NumberParsing.h"

namespace korvelin {

namespace {

constexpr int kValueColumn = 49;      // numbers; texts stand one column further right
constexpr std::size_t kHeaderShown = 28;  // header characters shown as the current value
constexpr std::size_t kHeaderLongest = 30;  // longest header accepted

class SetupForm {
 public:
  explicit SetupForm(ProgramState& state) : c_(state.console) {}

  // Current value, then the question; a non-empty answer replaces the value
  // with its number (a text that is no number gives 0).
  void Ask(int row, std::string_view prompt, float& field, std::string_view mask = {}) {
    c_.Locate(row, kValueColumn);
    if (mask.empty()) {
      c_.PrintNumber(field);
    } else {
      c_.PrintFormatted(mask, static_cast<double>(field));
    }
    c_.Newline();
    const std::string answer = Question(row, prompt);
    if (!answer.empty()) field = static_cast<float>(ParseNumber(answer));
  }

  std::string Question(int row, std::string_view prompt) {
    c_.Locate(row, 1);
    return c_.InputText(prompt);
  }

 private:
  platform::Console& c_;
};

// The X range is asked until it is at most 360 wide and not inverted; the
// refused values stay as the current values of the next asking.
void AskXRange(ProgramState& state, SetupForm& form) {
  PlotSettings& p = state.plot;
  for (;;) {
    state.console.SetColour(7, state.menu.backgroundColour);
    form.Ask(2, "Xmin                ", p.xMin, "####.#");
    form.Ask(3, "Xmax                ", p.xMax, "####.#");
    if (!(p.xMax - p.xMin > 360.0f) && !(p.xMin > p.xMax)) return;
  }
}

void AskHeader(ProgramState& state, SetupForm& form) {
  auto& c = state.console;
  std::string& header = state.catalogue.summaryLine;
  for (;;) {
    c.Locate(20, kValueColumn + 1);
    c.PrintFormatted("\\" + std::string(kHeaderShown - 2, ' ') + "\\", header);
    c.Newline();
    const std::string answer = form.Question(20, "header              ");
    if (answer.size() <= kHeaderLongest) {
      if (!answer.empty()) header = answer;
      return;
    }
  }
}

void PageOne(ProgramState& state, SetupForm& form) {
  PlotSettings& p = state.plot;
  state.console.ClearScreen();
  AskXRange(state, form);
  form.Ask(4, "X tic interval      ", p.xTics);
  form.Ask(9, "Ymin                ", p.yMin, "####.#");
  form.Ask(10, "Ymax                ", p.yMax, "####.#");
  form.Ask(11, "Y tic interval      ", p.yTics);
  form.Ask(14, "Realtime Delay (sec)     ", p.realtimeDelay);
  form.Ask(15, "Realtime Inc (1..60 min) ", p.realtimeIncrement);
  form.Ask(16, "color/point              ", p.pointColour);
  form.Ask(17, "color/axis               ", p.axisColour);
  form.Ask(18, "Min. Mag. filter         ", p.minMagnitude);
  form.Ask(19, "Max. Mag. filter         ", p.maxMagnitude);
  AskHeader(state, form);

  auto& c = state.console;
  c.Locate(23, kValueColumn + 1);
  c.PrintLine(p.moreAnswer);
  const std::string answer = form.Question(23, "more?       ");
  if (!answer.empty()) p.moreAnswer = answer;
}

void PageTwo(ProgramState& state, SetupForm& form) {
  ObserverSettings& o = state.observer;
  state.console.ClearScreen();
  struct Row {
    int row;
    std::string_view prompt;
    float ObserverSettings::*field;
  };
  using O = ObserverSettings;
  static constexpr Row kRows[] = {
      {1, "Year                ", &O::year},          {2, "Month               ", &O::month},
      {3, "Day                 ", &O::day},           {5, "TZ                  ", &O::timeZone},
      {7, "Hour                ", &O::hour},          {8, "Minute              ", &O::minute},
      {10, "Long. Deg.          ", &O::longitudeDeg}, {11, "Long. Min.          ", &O::longitudeMin},
      {12, "Long. Sec.          ", &O::longitudeSec}, {13, "Lat. Deg.           ", &O::latitudeDeg},
      {14, "Lat. Min.           ", &O::latitudeMin},  {15, "Lat. Sec.           ", &O::latitudeSec},
      {17, "ra. hour            ", &O::raHour},       {18, "ra. min.            ", &O::raMin},
      {19, "ra. sec.            ", &O::raSec},        {21, "dec. deg.           ", &O::decDeg},
      {22, "dec. min.           ", &O::decMin},       {23, "dec. sec.           ", &O::decSec},
  };
  for (const Row& r : kRows) form.Ask(r.row, r.prompt, o.*r.field);
}

}  // namespace

void EditPlotSettings(ProgramState& state) {
  SetupForm form(state);
  PageOne(state, form);
  // The answer is kept between visits, so Enter repeats the last choice.
  const std::string& more = state.plot.moreAnswer;
  if (!more.empty() && (more[0] == 'Y' || more[0] == 'y')) PageTwo(state, form);
}

}  // namespace korvelin
