// Pieces the fuzz targets share besides the fake devices of the tests
// (support/FakeDevices.h: files in memory, so a target runs the same bytes the
// same way every time): the input as text and the report of a broken property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvelin::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A fault the target found (a broken round trip): abort, so both libFuzzer
// and the corpus replay report it with the input that caused it.
[[noreturn]] void Broken(const char* what);

}  // namespace korvelin::fuzz
