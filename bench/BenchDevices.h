// Devices for the benchmarks: a console that draws into its framebuffer and
// nothing else, on a clock that stands still, and files held in memory.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Backend.h"
#include "platform/Display.h"
#include "platform/Error.h"
#include "platform/Os.h"

namespace korvelin::bench {

class IdleBackend : public platform::Backend {
 public:
  std::string PollKey(const platform::Display&) override { return {}; }
  void Delay(int, const platform::Display&) override {}
  platform::ClockReading Now() override { return {2026, 3, 14, 21, 7, 30, 21 * 3600 + 7 * 60 + 30}; }
  void Refresh(const platform::Display&) override {}
  void Beep() override {}
  void RunShell() override {}
};

// Files as strings in a map; a missing one is code 53 as on the disk.
class MemoryOs : public platform::Os {
 public:
  std::string ReadFile(const std::string& path, std::size_t mostBytes) override {
    const auto it = files.find(path);
    if (it == files.end()) Fail(code::kFileNotFound);
    return it->second.substr(0, mostBytes);
  }
  void ReplaceFile(const std::string& path, std::string_view bytes) override { files[path].assign(bytes); }
  void PrinterWrite(std::string_view) override {}
  Listing ListDirectory() override { return {}; }
  std::string FindDataFile(const std::string& name) override { return name; }
  std::string DataDirectory() override { return "."; }

  std::map<std::string, std::string> files;
};

}  // namespace korvelin::bench
