// The whole-catalogue and single-object conversion from right ascension and
// declination to azimuth and altitude for the observer's moment and site.
#pragma once

namespace korvelin {

struct ProgramState;

// After the observer form (HORIZON, and once at start-up). libraryAnswer
// decides, compared as a whole answer: "Y"/"y" converts every catalogue
// object from its celestial copy into the working pair, showing the object
// number at row 20, column 44; "N"/"n" and any other answer convert the
// single object of the observer settings, show its result lines and store it
// as entry count + 1 (unless batchMode is 1). A catalogue that already holds
// horizon coordinates is refused with "ALREADY CONVERTED" unless the answer
// is exactly "N" or "n". Ends with the summary line rebuilt and
// holdsCelestial = 0. Appending beyond the last slot fails with code 9.
void HorizonConversion(ProgramState& state);

// The whole-catalogue pass without the answer tests and without the
// already-converted check, for the real-time update of the plot window.
void ConvertNow(ProgramState& state);

// The pass itself: objectIndex from 1 to count, one SiderealTime and one
// EquatorialToHorizon each, the working pair set to azimuth and altitude.
// With showCounter the object number is printed at row 20, column 44 for
// every object, the user's only sign of progress. Leaves objectIndex at
// count + 1; touches neither holdsCelestial nor the summary line.
void ConvertCatalogue(ProgramState& state, bool showCounter);

}  // namespace korvelin
