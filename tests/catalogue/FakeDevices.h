// A console on scripted keys, a fixed clock and files held in memory, so that
// the catalogue, filer and observer code can be driven in-process and a test
// can make the disk refuse a write.
#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/Console.h"
#include "platform/Error.h"
#include "platform/Os.h"
#include "state/ProgramState.h"

namespace korvelin::fakes {

// Row `row` (1-25) of the text grid as 80 characters.
inline std::string RowText(const platform::Display& display, int row) {
  std::string text;
  for (int column = 1; column <= platform::kTextColumns; ++column)
    text += static_cast<char>(display.CellAt(row, column).character);
  return text;
}

class ScriptedBackend : public platform::Backend {
 public:
  // Queues one key text: a character, or NUL plus a scan-code character.
  void Key(std::string key) { keys_.push_back(std::move(key)); }
  // Queues the characters of `line` and Enter.
  void Type(std::string_view line) {
    for (char c : line) Key(std::string(1, c));
    Key("\r");
  }
  void FunctionKey(int n) { Key(std::string(1, '\0') + static_cast<char>(58 + n)); }
  void Escape() { Key("\x1b"); }

  std::size_t KeysLeft() const { return keys_.size(); }
  // The text grid as it stood when the i-th key (from 0) was handed out.
  const std::vector<std::string>& ScreenAtKey(std::size_t i) const { return screens_.at(i); }
  std::size_t KeysRead() const { return screens_.size(); }

  std::string PollKey(const platform::Display& display) override {
    if (keys_.empty()) {
      if (++emptyPolls_ > 100000) throw std::runtime_error("the program waits for more keys than scripted");
      return "";
    }
    emptyPolls_ = 0;
    std::vector<std::string> rows;
    for (int r = 1; r <= platform::kTextRows; ++r) rows.push_back(RowText(display, r));
    screens_.push_back(std::move(rows));
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Delay(int, const platform::Display&) override {}
  platform::ClockReading Now() override { return clock; }
  void Refresh(const platform::Display&) override {}
  void Beep() override {}
  void RunShell() override {}

  platform::ClockReading clock;

 private:
  std::deque<std::string> keys_;
  std::vector<std::vector<std::string>> screens_;
  int emptyPolls_ = 0;
};

class MemoryOs : public platform::Os {
 public:
  std::string ReadFile(const std::string& path, std::size_t mostBytes) override {
    if (path.empty()) Fail(code::kBadFileName);
    auto it = files.find(path);
    if (it == files.end()) Fail(code::kFileNotFound);
    return it->second.substr(0, mostBytes);
  }
  void ReplaceFile(const std::string& path, std::string_view bytes) override {
    if (writeFailure != 0) Fail(writeFailure);
    if (path.empty()) Fail(code::kBadFileName);
    files[path] = std::string(bytes);
    ++writes;
  }
  void PrinterWrite(std::string_view bytes) override { printer += bytes; }
  Listing ListDirectory() override {
    Listing listing;
    for (const auto& [name, bytes] : files) listing.names.push_back(name);
    listing.freeBytes = 1000000;
    return listing;
  }
  std::string FindDataFile(const std::string& name) override { return name; }
  std::string DataDirectory() override { return "."; }

  std::map<std::string, std::string> files;
  int writeFailure = 0;  // a code every write fails with, 0 for none
  int writes = 0;
  std::string printer;
};

// A whole program state on the fake devices.
struct Rig {
  platform::Font font;
  ScriptedBackend backend;
  MemoryOs os;
  platform::Console console{font, backend, os};
  ProgramState state{console};
  const platform::Display& screen() const { return console.display(); }
};

}  // namespace korvelin::fakes
