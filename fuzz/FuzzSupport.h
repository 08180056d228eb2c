// Pieces the fuzz targets share: a catalogue file served from memory, a
// keyboard that never has a key, and a blank font. Nothing here touches the
// real file system, so a target runs the same bytes the same way every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/Backend.h"
#include "platform/Display.h"
#include "platform/Error.h"
#include "platform/Os.h"

namespace korvelin::fuzz {

// Files live in a map; the printer, directory and data lookup are inert.
class MemoryFiles : public platform::Os {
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
  void PrinterWrite(std::string_view) override {}
  Listing ListDirectory() override { return {}; }
  std::string FindDataFile(const std::string& name) override { return name; }
  std::string DataDirectory() override { return "."; }

  std::map<std::string, std::string> files;
};

class IdleBackend : public platform::Backend {
 public:
  std::string PollKey(const platform::Display&) override { return ""; }
  void Delay(int, const platform::Display&) override {}
  platform::ClockReading Now() override { return {}; }
  void Refresh(const platform::Display&) override {}
  void Beep() override {}
  void RunShell() override {}
};

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A fault the target found (a broken round trip): abort, so both libFuzzer
// and the corpus replay report it with the input that caused it.
[[noreturn]] void Broken(const char* what);

}  // namespace korvelin::fuzz
