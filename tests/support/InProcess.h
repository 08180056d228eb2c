// The whole program in-process on fake devices: scripted keys with screen
// snapshots, a fixed clock and files held in memory. For what the scripted
// runner cannot show (a data file missing everywhere, a fatal start-up, the
// pixels of one drawing routine). Header-only.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/Error.h"
#include "platform/Os.h"
#include "state/ProgramState.h"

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

inline TextScreen ScreenText(const platform::Display& display) {
  TextScreen rows;
  for (int r = 1; r <= platform::kTextRows; ++r) {
    std::string row;
    for (int c = 1; c <= platform::kTextColumns; ++c)
      row += static_cast<char>(display.CellAt(r, c).character);
    rows.push_back(std::move(row));
  }
  return rows;
}

class FakeBackend : public platform::Backend {
 public:
  // Queues key texts, handed out one per poll.
  FakeBackend& Keys(std::initializer_list<std::string> keys) {
    for (const auto& k : keys) steps_.push_back({false, k});
    return *this;
  }
  // Queues the characters of `text`, one key each.
  FakeBackend& Type(std::string_view text) {
    for (char c : text) steps_.push_back({false, std::string(1, c)});
    return *this;
  }
  // Takes a snapshot of the text grid at the next poll or delay once every
  // key queued before it has been taken; two snapshots in a row are taken at
  // two polls or delays one after the other.
  FakeBackend& Snap() {
    steps_.push_back({true, {}});
    return *this;
  }

  std::string PollKey(const platform::Display& display) override {
    TakeSnapshots(display);
    if (steps_.empty()) {
      if (++emptyPolls_ > 200000) throw OutOfKeys{};
      return "";
    }
    emptyPolls_ = 0;
    std::string k = steps_.front().key;
    steps_.pop_front();
    return k;
  }
  void Delay(int ticks, const platform::Display& display) override {
    TakeSnapshots(display);
    delays.push_back(ticks);
  }
  platform::ClockReading Now() override { return clock; }
  void Refresh(const platform::Display&) override {}
  void Beep() override { ++beeps; }
  void RunShell() override { ++shells; }

  platform::ClockReading clock{2026, 3, 14, 21, 7, 30, 21 * 3600 + 7 * 60 + 30};
  std::vector<TextScreen> snapshots;
  std::vector<int> delays;  // ticks of every Delay, in order
  int beeps = 0, shells = 0;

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
  int emptyPolls_ = 0;
};

class MemoryOs : public platform::Os {
 public:
  std::string ReadFile(const std::string& path, std::size_t mostBytes) override {
    if (path.empty()) Fail(code::kBadFileName);
    const auto it = files.find(path);
    if (it == files.end()) Fail(code::kFileNotFound);
    return it->second.substr(0, mostBytes);
  }
  void ReplaceFile(const std::string& path, std::string_view bytes) override {
    if (path.empty()) Fail(code::kBadFileName);
    files[path] = std::string(bytes);
  }
  void PrinterWrite(std::string_view bytes) override { printer += bytes; }
  Listing ListDirectory() override {
    Listing listing;
    for (const auto& entry : files) listing.names.push_back(entry.first);
    return listing;
  }
  std::string FindDataFile(const std::string& name) override { return name; }
  std::string DataDirectory() override { return "/opt/korvelin-test-data"; }

  std::map<std::string, std::string> files;
  std::string printer;
};

// One program on the fake devices. The font is blank: tests read the text
// grid's cells, and pixels only where the drawing routines put them.
struct Rig {
  platform::Font font;
  FakeBackend backend;
  MemoryOs os;
  platform::Console console{font, backend, os};
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>(console);
  const platform::Display& display() const { return console.display(); }
};

}  // namespace korvelin::testing
