// The layout of the printed map: which symbol goes on which line and column,
// and the labels around it. The printing screen sends the lines with the
// printer's control bytes between them.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace korvelin {

// The limits of the view the map shows.
struct MapView {
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

// The objects on the map: entries 1 to count of parallel columns (entry 0
// unused), as the plot list holds them.
struct MapObjects {
  std::span<const float> x;
  std::span<const float> y;
  std::span<const float> magnitude;
  int count = 0;
};

// False for a view wider or taller than 60 units: the paper holds no more.
bool MapFitsPaper(const MapView& view);

// Entries 1 to count by falling y, exactly as the exchange sort orders them
// (for every pair i < j, i and j trade places when y(i) <= y(j), so equal
// values do change order): entry k of the sorted list is entry order[k] of
// the given one (order[0] is 0).
std::vector<int> FallingYOrder(const MapObjects& objects);

// The label of a value on the map's edge ("###.#").
std::string MapLabel(float value);

// What follows the rows: blank rows down to the bottom of the view, the
// border, the bottom label, then (after four empty lines) the X labels.
struct MapFoot {
  int emptyRows = 0;
  std::string emptyRow;
  std::string border;
  std::string bottomLabel;
  std::string xLabels;
};

// The rows of the map, from the top of the view down, one line per 1/180 of
// its height with the objects at 1/120 of its width per column. The objects
// must be sorted by falling y (FallingYOrder); an object exactly at the top
// limit lies above the first row and is never printed.
class PrintedMap {
 public:
  // A view of no width or no height is code 11.
  explicit PrintedMap(const MapView& view);

  // The next row into `line`; false when the rows have reached the lowest
  // object, or after the row where the row boundaries stopped falling.
  bool NextRow(const MapObjects& objects, std::string& line);

  // True once the boundaries have stopped falling (limits so close to their
  // size that the rows would never reach the last object): the map ends
  // after that row.
  bool Stalled() const { return stalled_; }

  MapFoot Foot(const MapObjects& objects) const;

 private:
  MapView view_;
  float sx_ = 0;  // columns per X unit
  float sy_ = 0;  // rows per Y unit
  float rowStep_ = 0;
  float rowTop_ = 0;
  float rowBottom_ = 0;
  int next_ = 1;  // first entry below the rows already laid out
  bool stalled_ = false;
  std::vector<int> row_;  // the entries of the current row
};

}  // namespace korvelin
