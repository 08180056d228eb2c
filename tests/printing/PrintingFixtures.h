// Catalogue files and key sequences shared by the printing tests.
#pragma once

#include <string>
#include <vector>

#include "../support/CatalogueFixture.h"

namespace korvelin::printing_fixtures {

inline const char* kClock = "clock 2024-03-15 21:30:00\n";
inline const std::string kCrLf = "\r\n";

// A catalogue file with the usual plot settings but view limits of our own.
inline std::string CatalogueFile(const std::string& summary, const std::vector<std::string>& records,
                                 const std::string& xLimits = "135,225", const std::string& yLimits = "0,80") {
  return testing::CatalogueFixture{.xAxis = xLimits + ",10,\"AZIMUTH\"",
                                   .yAxis = yLimits + ",10,\"ALTITUDE\"",
                                   .summary = summary,
                                   .objects = records}
      .Text();
}

// From start-up into the filer with `file` recalled (replacing the default
// catalogue and the bodies start-up appended).
inline std::string RecallIntoFiler(const std::string& file) {
  return std::string(kClock) + "keys {ESC}{ESC}{F3}{F2}" + file + "{ENTER}\n";
}

// Keys of a whole PRINT request, then waiting for the filer to return.
inline std::string Print(const std::string& answers) {
  return "keys {F5}" + answers + "\nuntil P R I N T [F5] 60\n";
}

inline const std::string kHeading = "DESCRIPTION\tX VALUE\tY VALUE\tMAGNITUDE\r\n";
inline const std::string kFormFeed = "\f\r\n";

}  // namespace korvelin::printing_fixtures
