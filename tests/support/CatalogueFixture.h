// A catalogue file's bytes for a test: the header lines as SAVE writes them
// (observer, the two axes, the plot settings, the object count and the
// summary line), each with a default a test overrides where it matters,
// then the object lines. Every line ends in CR LF. Header-only.
//
//   CatalogueFixture{.summary = "SKY", .objects = {"5.5,-5.25,4,\"M42\""}}.Text()
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvelin::testing {

struct CatalogueFixture {
  // Date, time zone, time, longitude, latitude, then the single object's
  // right ascension and declination (each in its parts).
  std::string observer = "2024,3,15,-1,21,30,10,45,0,52,30,0,5,35,0,-5,-23,-12";
  std::string xAxis = "135,225,10,\"AZIMUTH\"";  // limits, tick step, name
  std::string yAxis = "0,80,10,\"ALTITUDE\"";
  std::string colours = "7,11";  // points, axes
  std::string scales = ".5,.25";
  std::string origin = "127,50";  // the plot's left and top
  std::string size = "9,5.900000095367432";  // width and height factors
  std::string realtimeIncrement = "10";
  std::string realtimeDelay = "60";
  // The count line as written; by default the number of object lines.
  std::optional<std::string> count{};
  std::string summary = "TEST SKY";  // written in quotes
  std::vector<std::string> objects{};  // "x,y,magnitude,\"NAME\"" each, without the line end

  // Lines 1 to 11.
  std::string Header() const {
    std::string bytes;
    for (const std::string* line : {&observer, &xAxis, &yAxis, &colours, &scales, &origin, &size,
                                    &realtimeIncrement, &realtimeDelay})
      bytes += *line + "\r\n";
    bytes += count.value_or(std::to_string(objects.size())) + "\r\n";
    bytes += "\"" + summary + "\"\r\n";
    return bytes;
  }

  // The lines after the header.
  std::string ObjectLines() const {
    std::string bytes;
    for (const std::string& line : objects) bytes += line + "\r\n";
    return bytes;
  }

  // The whole file.
  std::string Text() const { return Header() + ObjectLines(); }
};

}  // namespace korvelin::testing
