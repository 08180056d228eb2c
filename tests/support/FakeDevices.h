// The fake devices every test, fuzz target and benchmark runs the program
// on: a keyboard fed from a queue (with screen snapshots), a clock that
// stands still or moves with the program's polls, files and a printer held
// in memory with faults to inject, and the real file system with a failing
// write. Header-only, on platform/ alone; InProcess.h puts a whole program
// state on them.
#pragma once

#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill and SIGKILL are POSIX, declared here
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/Display.h"
#include "platform/Os.h"
#include "text/Error.h"

namespace korvelin::testing {

// Key texts as the keyboard gives them.
namespace key {
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kUp = std::string(1, '\0') + 'H';
inline const std::string kDown = std::string(1, '\0') + 'P';
inline std::string F(int n) { return std::string(1, '\0') + static_cast<char>(58 + n); }
}  // namespace key

// Thrown when the program polls on after the script ran out of keys.
struct OutOfKeys {};

// The text grid as 25 rows of 80 code-page-437 bytes.
using TextScreen = std::vector<std::string>;

// Row `row` (1-25) of the text grid as 80 characters.
inline std::string RowText(const platform::Display& display, int row) {
  std::string text;
  for (int column = 1; column <= platform::kTextColumns; ++column)
    text += static_cast<char>(display.CellAt(row, column).character);
  return text;
}

inline TextScreen ScreenText(const platform::Display& display) {
  TextScreen rows;
  for (int r = 1; r <= platform::kTextRows; ++r) rows.push_back(RowText(display, r));
  return rows;
}

// The (x, y) of every pixel in `colour`.
using PixelSet = std::set<std::pair<int, int>>;
inline PixelSet PixelsOf(const platform::Display& display, std::uint8_t colour) {
  PixelSet set;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (display.GetPixel(x, y) == colour) set.emplace(x, y);
    }
  }
  return set;
}

// The error code `action` fails with, 0 when it succeeds.
inline int CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const KorvelinError& e) {
    return e.code();
  }
  return 0;
}

class FakeBackend : public platform::Backend {
 public:
  // Queues key texts, handed out one per poll. A queued "" is a poll that
  // finds no key.
  FakeBackend& Keys(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) steps_.push_back({false, k});
    return *this;
  }
  // Queues the characters of `text`, one key each.
  FakeBackend& Type(std::string_view text) {
    for (char c : text) steps_.push_back({false, std::string(1, c)});
    return *this;
  }
  // Queues the characters of `line` and Enter: one typed answer.
  FakeBackend& Line(std::string_view line) { return Type(line).Keys({key::kEnter}); }
  // Takes a snapshot of the text grid at the next poll or delay once every
  // key queued before it has been taken; two snapshots in a row are taken at
  // two polls or delays one after the other.
  FakeBackend& Snap() {
    steps_.push_back({true, {}});
    return *this;
  }

  // Keys queued and not yet taken.
  std::size_t KeysLeft() const {
    return static_cast<std::size_t>(std::count_if(steps_.begin(), steps_.end(), [](const Step& s) { return !s.snap; }));
  }
  // The text grid as it stood when the i-th key (from 0) was handed out.
  const TextScreen& ScreenAtKey(std::size_t i) const { return keyScreens_.at(i); }
  std::size_t KeysRead() const { return keyScreens_.size(); }
  // The moment the program named (Backend::PollKey) at the poll that took the
  // i-th key, and the clock then (platform::ClockValueOf).
  double WakeAtKey(std::size_t i) const { return keyWakes_.at(i); }
  double ClockAtKey(std::size_t i) const { return keyClocks_.at(i); }

  // Lets the clock move on, when it runs.
  void AdvanceSeconds(double s) { ticks += std::llround(s * platform::kTicksPerSecond); }

  std::string PollKey(const platform::Display& display, double wakeAt) final {
    lastWakeAt = wakeAt;
    return PollKey(display);
  }
  // A poll, the moment it names in lastWakeAt: what a keyboard of its own
  // overrides.
  virtual std::string PollKey(const platform::Display& display) {
    TakeSnapshots(display);
    if (steps_.empty()) {
      ++ticks;
      if (mostIdlePolls > 0 && ++idlePolls_ > mostIdlePolls) throw OutOfKeys{};
      return "";
    }
    idlePolls_ = 0;
    if (steps_.front().snap) {  // the second of two snapshots in a row: taken at the next poll
      ++ticks;
      return "";
    }
    keyScreens_.push_back(ScreenText(display));
    keyWakes_.push_back(lastWakeAt);
    keyClocks_.push_back(platform::ClockValueOf(FakeBackend::Now()));
    std::string k = std::move(steps_.front().key);
    steps_.pop_front();
    if (k.empty()) ++ticks;
    return k;
  }
  void NoteWork() override { ++workNoted; }
  void Delay(int n, const platform::Display& display) override {
    TakeSnapshots(display);
    delays.push_back(n);
    ticks += n;
  }
  // `clock`, moved on by the ticks that passed when the clock runs.
  platform::ClockReading Now() override {
    if (!clockRuns) return clock;
    platform::ClockReading r = clock;
    r.secondsSinceMidnight += static_cast<double>(ticks) / platform::kTicksPerSecond;
    const int whole = static_cast<int>(r.secondsSinceMidnight);
    r.hour = whole / 3600;
    r.minute = whole / 60 % 60;
    r.second = whole % 60;
    return r;
  }
  void Refresh(const platform::Display&) override {}
  void Beep() override { ++beeps; }
  void RunShell() override { ++shells; }

  platform::ClockReading clock{2026, 3, 14, 21, 7, 30, 21 * 3600 + 7 * 60 + 30};
  // A clock that stands still (the default) or moves one tick per poll that
  // finds no key and by every delay, as the scripted runner's does.
  bool clockRuns = false;
  long long ticks = 0;
  // Polls in a row without a key after which the program counts as stuck
  // (OutOfKeys); 0 lets the keyboard stay idle for ever.
  int mostIdlePolls = 200000;
  std::vector<TextScreen> snapshots;
  std::vector<int> delays;  // ticks of every Delay, in order
  int beeps = 0, shells = 0, workNoted = 0;
  double lastWakeAt = 0;  // the moment named at the latest poll

 private:
  struct Step {
    bool snap;
    std::string key;
  };
  void TakeSnapshots(const platform::Display& display) {
    if (!steps_.empty() && steps_.front().snap) {
      snapshots.push_back(ScreenText(display));
      steps_.pop_front();
    }
  }
  std::deque<Step> steps_;
  std::vector<TextScreen> keyScreens_;
  std::vector<double> keyWakes_;
  std::vector<double> keyClocks_;
  int idlePolls_ = 0;
};

// Files as strings in a map (a missing one is code 53 as on the disk), the
// printer's bytes and jobs captured, and faults to inject into a save or
// the end of a printer job.
class MemoryOs : public platform::Os {
 public:
  std::string ReadFile(const std::string& path, std::size_t mostBytes) override {
    if (path.empty()) Fail(code::kBadFileName);
    const auto it = files.find(path);
    if (it == files.end()) Fail(code::kFileNotFound);
    return it->second.substr(0, mostBytes);
  }
  void ReplaceFile(const std::string& path, std::string_view bytes) override {
    if (replaceFailure != 0) Fail(replaceFailure);
    if (path.empty()) Fail(code::kBadFileName);
    files[path].assign(bytes);
    ++writes;
  }
  void BeginPrinterJob() override {
    ++jobsBegun;
    inJob = true;
  }
  void PrinterWrite(std::string_view bytes) override {
    ++printerWrites;
    if (!inJob) ++writesOutsideJobs;
    printer += bytes;
  }
  void EndPrinterJob() override {
    if (!inJob) return;
    inJob = false;
    ++jobsEnded;
    if (endJobFailure != 0) Fail(endJobFailure);
  }
  // `listing` when set, otherwise the names of the files and `freeBytes`.
  Listing ListDirectory() override {
    if (listing) return *listing;
    Listing names;
    for (const auto& entry : files) names.names.push_back(entry.first);
    names.freeBytes = freeBytes;
    return names;
  }
  std::string FindDataFile(const std::string& name) override { return name; }
  std::string DataDirectory() override { return dataDirectory; }

  std::map<std::string, std::string> files;
  int replaceFailure = 0;  // a code every save fails with, 0 for none
  int writes = 0;          // saves that succeeded
  std::string printer;     // every byte printed
  int printerWrites = 0, writesOutsideJobs = 0, jobsBegun = 0, jobsEnded = 0;
  bool inJob = false;
  int endJobFailure = 0;  // a code the end of a printer job fails with, 0 for none
  std::optional<Listing> listing;
  std::uint64_t freeBytes = 0;
  std::string dataDirectory = "/opt/korvelin-test-data";
};

// The real file system, with the write of a file's bytes made to fail:
// after `keep` bytes have gone to the disk it returns `err` (0: the write
// succeeds), as a full or write-protected disk would. With `kill` set the
// process dies there instead, like a program killed mid-save. The defaults
// inject nothing.
class FaultyPosixOs : public platform::PosixOs {
 public:
  std::size_t keep = std::string_view::npos;
  int err = 0;
  bool kill = false;
  int calls = 0;  // writes of a file's bytes
  // How long a silent FIFO or device is waited for.
  using platform::PosixOs::deviceWaitMilliseconds;

 protected:
  int WriteAll(int fd, std::string_view bytes) override {
    ++calls;
    const std::string_view part = bytes.substr(0, std::min(keep, bytes.size()));
    if (const int e = platform::PosixOs::WriteAll(fd, part); e != 0) return e;
    if (kill) ::kill(::getpid(), SIGKILL);
    return err;
  }
};

}  // namespace korvelin::testing
