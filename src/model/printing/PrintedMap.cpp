#include "model/printing/PrintedMap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "model/printing/PrintedText.h"
#include "text/Error.h"
#include "text/NumberText.h"

namespace korvelin {

namespace {

constexpr float kMaxRange = 60;     // wider or taller views do not fit the paper
constexpr float kMapColumns = 120;  // the full X range
constexpr float kMapRows = 180;     // the full Y range
constexpr int kMaxRun = 130;        // a run of blanks never passes the border
const char* const kPrefix = "      |";

float At(std::span<const float> column, int i) { return column[static_cast<std::size_t>(i)]; }

// A run of blanks: the nearest whole number (halves to even) of `columns`,
// kept within 1 .. 130 so two objects never share a column and no run passes
// the border.
int RunLength(float columns) {
  if (std::isnan(columns)) return 1;
  const float clamped = std::clamp(columns, 1.0f, static_cast<float>(kMaxRun));
  return static_cast<int>(std::nearbyint(clamped));
}

}  // namespace

bool MapFitsPaper(const MapView& view) {
  const float width = view.xMax - view.xMin;
  const float height = view.yMax - view.yMin;
  return !(width > kMaxRange || height > kMaxRange);
}

std::vector<int> FallingYOrder(const MapObjects& objects) {
  const int n = objects.count;
  std::vector<int> order(static_cast<std::size_t>(n < 0 ? 0 : n) + 1);
  for (int i = 0; i <= n; ++i) order[static_cast<std::size_t>(i)] = i;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      int& a = order[static_cast<std::size_t>(i)];
      int& b = order[static_cast<std::size_t>(j)];
      if (At(objects.y, a) <= At(objects.y, b)) std::swap(a, b);
    }
  }
  return order;
}

std::string MapLabel(float value) { return FormatNumberMask("###.#", value); }

PrintedMap::PrintedMap(const MapView& view) : view_(view) {
  const float width = view.xMax - view.xMin;
  const float height = view.yMax - view.yMin;
  if (width == 0 || height == 0) Fail(code::kDivisionByZero);
  sx_ = kMapColumns / width;
  sy_ = kMapRows / height;
  rowStep_ = 1 / sy_;
  rowTop_ = view.yMax;
  rowBottom_ = view.yMax - rowStep_;
}

// The list falls in y, so each row's objects follow one another.
bool PrintedMap::NextRow(const MapObjects& objects, std::string& line) {
  const int n = objects.count;
  const auto y = [&](int i) { return At(objects.y, i); };
  const auto x = [&](int i) { return At(objects.x, i); };
  if (stalled_ || !(n >= 1 && y(n) <= rowTop_)) return false;
  while (next_ <= n && y(next_) >= rowTop_) ++next_;
  row_.clear();
  while (next_ <= n && y(next_) >= rowBottom_) row_.push_back(next_++);
  std::stable_sort(row_.begin(), row_.end(), [&](int a, int b) { return x(a) < x(b); });

  line = kPrefix;
  float previous = view_.xMin;
  float offset = 6;  // the first run also skips to column 14
  for (int i : row_) {
    const float columns = sx_ * (x(i) - previous) + offset;
    line.append(static_cast<std::size_t>(RunLength(columns)), ' ');
    line += static_cast<char>(PlotSymbolFor(At(objects.magnitude, i)));
    previous = x(i);
    offset = 0;
  }

  const float lowerTop = rowTop_ - rowStep_;
  if (!(lowerTop < rowTop_)) {
    stalled_ = true;
  } else {
    rowTop_ = lowerTop;
    rowBottom_ -= rowStep_;
  }
  return true;
}

MapFoot PrintedMap::Foot(const MapObjects& objects) const {
  MapFoot foot;
  const float lowest = objects.count >= 1 ? At(objects.y, objects.count) : view_.yMax;
  const float emptyRows = std::floor(sy_ * (lowest - view_.yMin));
  foot.emptyRows = std::isfinite(emptyRows) && emptyRows > 0 ? static_cast<int>(emptyRows) : 0;
  foot.emptyRow = kPrefix;
  foot.border = "      " + std::string(1, static_cast<char>(200)) +
                std::string(static_cast<std::size_t>(kMaxRun), static_cast<char>(205));
  foot.bottomLabel = MapLabel(view_.yMin);
  foot.xLabels = "     " + MapLabel(view_.xMin) + std::string(122, ' ') + MapLabel(view_.xMax);
  return foot;
}

}  // namespace korvelin
