// The headless backend: keys come from a script, time is virtual and the
// screen is dumped on request. A run takes no real time for the time that
// passes in it, so a scripted session is fast and gives the same screens
// every time.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/script/ScriptParser.h"

namespace korvelin::platform {

// An output stream given, or one made when it is first written to. Making
// a stream sets up the standard library's locale, which costs a start of
// the runner a tenth of its time: a run whose script prints nothing and
// that goes well never makes one.
class LazyStream {
 public:
  LazyStream() = default;
  explicit LazyStream(std::ostream& stream) : stream_(&stream) {}
  explicit LazyStream(std::function<std::ostream&()> make) : make_(std::move(make)) {}

  std::ostream& get() {
    if (stream_ == nullptr) stream_ = &make_();
    return *stream_;
  }
  void Flush() {
    if (stream_ != nullptr) stream_->flush();
  }

 private:
  std::function<std::ostream&()> make_;
  std::ostream* stream_ = nullptr;
};

class ScriptBackend : public Backend {
 public:
  // `out` receives `screen` dumps, `err` the reasons a run fails.
  ScriptBackend(Script script, std::ostream& out, std::ostream& err);
  // The same with streams the caller keeps, perhaps never made.
  ScriptBackend(Script script, LazyStream& out, LazyStream& err);

  // The moment to wake is the window's business: the virtual clock moves one
  // tick per empty poll whatever it is, so a run is the same every time.
  std::string PollKey(const Display& display, double wakeAt) override;
  void Delay(int ticks, const Display& display) override;
  ClockReading Now() override;
  void Refresh(const Display&) override {}
  void Beep() override { ++beeps_; }
  void RunShell() override {}  // no terminal to hand over to

  // Runs what is left of the script against the last screen after the
  // program returned on its own; ends by throwing ProgramExit.
  [[noreturn]] void Finish(const Display& display);

  long long ticks() const { return ticks_; }
  int beeps() const { return beeps_; }

 private:
  // Carries out commands until one must wait for the program: keys are
  // queued, a wait has time left, an until has not seen its text yet.
  void Service(const Display& display);
  void PrintScreen(const Display& display);
  bool ScreenShows(const Display& display, std::string_view text);

  // The clock's start: the script's `clock`, else the computer's.
  void StartClock();

  Script script_;
  LazyStream givenOut_, givenErr_;  // the streams of the first constructor
  LazyStream& out_;
  LazyStream& err_;
  std::size_t next_ = 0;  // the next command to carry out
  std::deque<std::string> keys_;
  long long ticks_ = 0;  // virtual time since the start, in clock ticks
  long long startDay_ = 0;  // days since 1970-01-01 of the start
  double startSecond_ = 0;  // seconds after midnight at the start
  bool waiting_ = false;    // the command at next_ has started waiting
  long long deadline_ = 0;
  std::uint64_t checkedGeneration_ = 0;
  bool checkedOnce_ = false;
  int beeps_ = 0;
};

// Runs `program` against a console on the script backend: `script` is parsed
// first (an error there is status 2 with its line on `err`), then the
// program runs until QUIT, the end of the script or a failed `until`
// (status 1). A fatal error or an escaped exception is status 3. With no
// font the glyphs are blank; with no Os the real file system is used.
int RunScript(std::string_view script, const std::function<void(Console&)>& program,
              std::ostream& out, std::ostream& err, const Font* font = nullptr,
              Os* os = nullptr);
// The same with streams made only if something is written to them.
int RunScript(std::string_view script, const std::function<void(Console&)>& program,
              LazyStream& out, LazyStream& err, const Font* font = nullptr, Os* os = nullptr);

}  // namespace korvelin::platform
