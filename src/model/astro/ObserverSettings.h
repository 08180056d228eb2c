// The observer's moment and place, and the time results derived from them.
#pragma once

#include <string>

namespace korvelin {

// All numbers single precision, as the form and the catalogue file hold them.
// A value made of parts is the sum of its parts, each with its own sign
// (latitude = latitudeDeg + latitudeMin / 60 + latitudeSec / 3600).
struct ObserverSettings {
  float year = 1980;   // calendar year, accepted 1600-2400
  float month = 1;     // 1-12
  float day = 1;       // 1-31
  float timeZone = 0;  // hours added to local clock time to give UT; west positive
  float hour = 0;      // local clock time, hours
  float minute = 0;    // local clock time, minutes
  float longitudeDeg = 0, longitudeMin = 0, longitudeSec = 0;  // magnitude without sign
  float latitudeDeg = 0, latitudeMin = 0, latitudeSec = 0;     // north positive
  float raHour = 0, raMin = 0, raSec = 0;  // single object, hours/minutes/seconds of time
  float decDeg = 0, decMin = 0, decSec = 0;  // single object, degrees/arc minutes/arc seconds
  std::string defaultAnswer = "Y";  // last answer to "Default? Y/N"
  std::string libraryAnswer = "Y";  // last answer to "library in ?"
};

// A value given in parts, whole units plus sixtieths plus 3600ths (hours,
// minutes and seconds of time; degrees, arc minutes and arc seconds), summed
// in precision T in this order: whole + sixtieths / 60 + 3600ths / 3600.
// Single precision gives the value the catalogue stores, double precision
// the one the conversion computes with; the two differ in their last digits,
// so each caller names the one its results were made with.
template <typename T>
T SumOfParts(float whole, float sixtieths, float thirtySixHundredths) {
  return static_cast<T>(whole) + static_cast<T>(sixtieths) / 60 +
         static_cast<T>(thirtySixHundredths) / 3600;
}

// The single object's right ascension in decimal hours and declination in
// decimal degrees, from its parts on the form.
template <typename T>
T ObjectRaHours(const ObserverSettings& o) {
  return SumOfParts<T>(o.raHour, o.raMin, o.raSec);
}
template <typename T>
T ObjectDecDegrees(const ObserverSettings& o) {
  return SumOfParts<T>(o.decDeg, o.decMin, o.decSec);
}

// Results of the last SiderealTime, double precision.
struct TimeResults {
  double julianDate = 0;             // days, of the local clock time
  double universalTime = 0;          // hours, 0-24
  double greenwichSiderealTime = 0;  // hours, 0-24
  double localSiderealTime = 0;      // hours, 0-24
};

// Results of the last EquatorialToHorizon, double precision.
struct ConversionResults {
  double altitude = 0;  // degrees above the horizon, -90 to 90
  double azimuth = 0;   // degrees, 0 north, 90 east, 180 south, 270 west
};

}  // namespace korvelin
