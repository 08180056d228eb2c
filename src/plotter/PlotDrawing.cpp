// The plot window's drawing: the list of drawn objects, the mark shapes and
// the screen furniture around the plot rectangle.
#include "plotter/PlotDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/plotter/TicSteps.h"
#include "platform/Graphics.h"
#include "plotter/PlotWindow.h"
#include "text/NumberText.h"
#include "view/ViewText.h"

namespace korvelin {

namespace {

using platform::ColourIndex;
using platform::LineShape;
using platform::RoundHalfEven;

// A position beyond this many pixels from the screen is not drawn: only a
// setting from a file (a huge widthFactor) can put one there, and the line
// and circle routines would spend their time outside the surface.
constexpr double kFarPixel = 1.0e6;

constexpr int kBandColour = 1;  // blue

std::string Field(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Positioned texts of the window, kept whole against its clock.
void TextAt(ProgramState& state, int row, int column, std::string_view text) {
  ViewTextAt(state, PlotWindowView(), row, column, text);
}

void NumberAt(ProgramState& state, int row, int column, std::string_view mask, double value) {
  ViewNumberAt(state, PlotWindowView(), row, column, mask, value);
}

void BlanksAt(ProgramState& state, int row, int column, int n) {
  PositionedOutput(state, PlotWindowView(), [&] {
    state.console.Locate(row, column, 0);
    state.console.PrintSpaces(n);
    state.console.Newline();
  });
}

void DrawRectangles(ProgramState& state) {
  const PlotGeometry& g = state.plotWindow.geometry;
  auto& c = state.console;
  const int axis = ColourIndex(state.plot.axisColour);
  const double L = g.left, T = g.top, W = g.width, H = g.height;
  c.Line(L, T, L + W, T + H, axis, LineShape::kBox);
  c.Line(L - 7, T - 6, L + W + 7, T + H + 6, axis, LineShape::kBox);
}

// The band between the two rectangles becomes blue, bounded by the axis colour.
void PaintBand(ProgramState& state) {
  const PlotGeometry& g = state.plotWindow.geometry;
  state.console.Paint(static_cast<double>(g.left) - 4, static_cast<double>(g.top) - 3, kBandColour,
                      ColourIndex(state.plot.axisColour));
}

// The tic marks on the band, at the spacings of the last full frame: Y tics
// across the left and right band from the top edge down, X tics across the
// top and bottom band from the right edge leftwards.
void DrawTics(ProgramState& state) {
  auto& c = state.console;
  const PlotGeometry& g = state.plotWindow.geometry;
  const int axis = ColourIndex(state.plot.axisColour);
  const float L = g.left, T = g.top, W = g.width, H = g.height;
  ForEachTicPosition(T, g.yTicSpacing, T + H, [&](double y) {
    c.Line(L - 7.0, y, L, y, axis);
    c.Line(static_cast<double>(L + W), y, static_cast<double>(L + W) + 7.0, y, axis);
  });
  const double bottom = static_cast<double>(T + H);
  ForEachTicPosition(L + W, -g.xTicSpacing, L - g.xTicSpacing, [&](double x) {
    c.Line(x, bottom, x, bottom + 5.0, axis);
    c.Line(x, T - 5.0, x, T, axis);
  });
}

// The region the outline of the screen regions encloses on the right of the
// left panel (its lines are x 97, y 28 and y 320; the screen's edge is the
// fourth side). Nothing but the chart and its band is drawn there.
constexpr int kChartAreaLeft = 98, kChartAreaTop = 29, kChartAreaRight = 639, kChartAreaBottom = 319;

// The band of a frame already on the screen, drawn again so that it looks as
// a fresh frame leaves it. The marks of objects on the plot's edges reach into
// the band, and erasing them leaves pixels of the erase colour there, which a
// paint alone does not refill: it does not spread over pixels that already
// have its colour, and the tics cut the band into closed cells. So the band's
// cells are cleared to the background the first frame was drawn on, painted
// from the same point and crossed by the tics again. This is done only for a
// band that the paint reaches whole: both sizes not negative and the paint's
// start inside the chart area, which is all that is cleared.
void RedrawBand(ProgramState& state) {
  const PlotGeometry& g = state.plotWindow.geometry;
  const double L = g.left, T = g.top, W = g.width, H = g.height;
  const bool drawable = std::fabs(L) < kFarPixel && std::fabs(T) < kFarPixel && W >= 0 && W < kFarPixel &&
                        H >= 0 && H < kFarPixel;
  const int seedX = drawable ? RoundHalfEven(L - 4) : 0, seedY = drawable ? RoundHalfEven(T - 3) : 0;
  if (!drawable || seedX < kChartAreaLeft || seedX > kChartAreaRight || seedY < kChartAreaTop ||
      seedY > kChartAreaBottom) {
    PaintBand(state);
    return;
  }
  // The cells between the outlines, as the rectangles round to pixels.
  const int outerLeft = RoundHalfEven(L - 7), outerTop = RoundHalfEven(T - 6);
  const int outerRight = RoundHalfEven(L + W + 7), outerBottom = RoundHalfEven(T + H + 6);
  const int innerLeft = RoundHalfEven(L), innerTop = RoundHalfEven(T);
  const int innerRight = RoundHalfEven(L + W), innerBottom = RoundHalfEven(T + H);
  const int strips[4][4] = {
      {outerLeft + 1, outerTop + 1, outerRight - 1, innerTop - 1},
      {outerLeft + 1, innerBottom + 1, outerRight - 1, outerBottom - 1},
      {outerLeft + 1, innerTop, innerLeft - 1, innerBottom},
      {innerRight + 1, innerTop, outerRight - 1, innerBottom},
  };
  for (const auto& s : strips) {
    const int x1 = std::max(s[0], kChartAreaLeft), y1 = std::max(s[1], kChartAreaTop);
    const int x2 = std::min(s[2], kChartAreaRight), y2 = std::min(s[3], kChartAreaBottom);
    if (x1 <= x2 && y1 <= y2) state.console.Line(x1, y1, x2, y2, state.menu.backgroundColour, LineShape::kFilled);
  }
  PaintBand(state);
  DrawTics(state);
}

void ShowLimits(ProgramState& state) {
  const PlotSettings& p = state.plot;
  NumberAt(state, 5, 3, "###.#", p.yMax);
  NumberAt(state, 22, 3, "###.#", p.yMin);
  NumberAt(state, 24, 13, "###.#", p.xMin);
  NumberAt(state, 24, 74, "###.#", p.xMax);
}

void ShowJulianDate(ProgramState& state) {
  TextAt(state, 24, 30, Field("JULIAN:", 9));
  NumberAt(state, 24, 40, "#######.###", state.time.julianDate);
}

}  // namespace

void DrawMarkShape(platform::Console& c, MarkShape shape, int x, int y, int colour) {
  switch (shape) {
    case MarkShape::kDoubleRing:
      c.Circle(x, y, 2, colour);
      c.Circle(x, y, 1, colour);
      break;
    case MarkShape::kRing2:
      c.Circle(x, y, 2, colour);
      break;
    case MarkShape::kRing1:
      c.Circle(x, y, 1, colour);
      break;
    case MarkShape::kThreePixels:
      c.SetPixel(x, y, colour);
      c.SetPixel(x - 1, y, colour);
      c.SetPixel(x - 2, y, colour);
      break;
    case MarkShape::kTwoPixels:
      c.SetPixel(x, y, colour);
      c.SetPixel(x - 1, y, colour);
      break;
    case MarkShape::kPixel:
      c.SetPixel(x, y, colour);
      break;
    case MarkShape::kBodyRing:
      c.Circle(x, y, 3, colour);
      break;
  }
}

void ComputePlotScales(ProgramState& state) { ComputePlotScales(state.plot, state.plotWindow.geometry); }

void BuildPlotList(ProgramState& state) {
  PlotList& list = state.plotList;
  FillPlotList(state.catalogue, state.plot, state.plotWindow.geometry, list);
  const int colour = ColourIndex(state.plot.pointColour);
  for (int k = 1; k <= list.plotCount; ++k) DrawPlotMark(state, k, colour);
}

void DrawPlotMark(ProgramState& state, int entry, int colour) {
  const PlotList& list = state.plotList;
  if (entry < 1 || entry >= PlotList::kSlots) return;
  const auto k = static_cast<std::size_t>(entry);
  const double px = list.pixelX[k], py = list.pixelY[k];
  if (!(std::fabs(px) < kFarPixel) || !(std::fabs(py) < kFarPixel)) return;
  DrawMarkShape(state.console, MarkShapeFor(list.magnitude[k]), RoundHalfEven(px), RoundHalfEven(py),
                colour);
}

void DrawPlotFrame(ProgramState& state, float zoom) {
  auto& c = state.console;
  PlotGeometry& g = state.plotWindow.geometry;
  const int axis = ColourIndex(state.plot.axisColour);

  DrawRectangles(state);
  PaintBand(state);
  g.xTicSpacing = g.width / state.plot.xTics;
  g.yTicSpacing = g.height / state.plot.yTics;
  DrawTics(state);

  ShowLimits(state);
  TextAt(state, 4, 4, Field("Ymax:", 7));
  TextAt(state, 21, 4, Field("Ymin:", 7));
  TextAt(state, 24, 7, Field("Xmin:", 6));
  TextAt(state, 24, 68, Field("Xmax:", 8));
  TextAt(state, 8, 4, Field("TIME:", 7));
  TextAt(state, 15, 4, Field("ALT:", 6));
  TextAt(state, 18, 4, Field("AZI:", 6));
  ShowJulianDate(state);
  TextAt(state, 2, 60, "[PRESS E TO EXPLAIN]");

  c.Line(10, 96, 88, 128, axis, LineShape::kBox);
  c.Line(10, 192, 88, 224, axis, LineShape::kBox);
  c.Line(10, 234, 88, 266, axis, LineShape::kBox);
  c.Line(10, 150, 88, 182, axis, LineShape::kBox);

  ShowZoom(state, zoom);

  BlanksAt(state, 1, 1, 78);
  ShowViewHeader(state, PlotWindowView());

  c.Draw("bm 0,0C" + NumberText(state.plot.axisColour) + "R639 D28 L542 D292 R542 D29 L639 U349");
}

void RefreshPlotFrame(ProgramState& state) {
  DrawRectangles(state);
  RedrawBand(state);
  ShowViewHeader(state, PlotWindowView());
  // The header's cells cover the top edge of the outline.
  state.console.Line(50, 0, 590, 0, ColourIndex(state.plot.axisColour));
  ShowLimits(state);
  BlanksAt(state, 19, 3, 6);
  BlanksAt(state, 16, 3, 5);
  BlanksAt(state, 2, 50, 9);
  TextAt(state, 2, 60, "[PRESS E TO EXPLAIN]");
  ShowJulianDate(state);
}

float ShowZoom(ProgramState& state, float zoom) {
  if (zoom < 1) zoom = 1;
  if (zoom > 90) zoom = 90;
  TextAt(state, 12, 4, Field("ZOOM:", 7));
  NumberAt(state, 13, 3, "###", zoom);
  TextAt(state, 13, 6, Field(std::string(1, static_cast<char>(248)), 3));
  return zoom;
}

void DrawPlotGrid(ProgramState& state) {
  auto& c = state.console;
  const PlotGeometry& g = state.plotWindow.geometry;
  const int axis = ColourIndex(state.plot.axisColour);
  const float L = g.left, T = g.top, W = g.width, H = g.height;
  ForEachTicPosition(T, 2.0f * g.yTicSpacing, T + H, [&](double y) { c.Line(L, y, L + W, y, axis); });
  ForEachTicPosition(L + W, -2.0f * g.xTicSpacing, L, [&](double x) { c.Line(x, T, x, T + H, axis); });
}

void ShowCursorObject(ProgramState& state, int entry) {
  const PlotList& list = state.plotList;
  if (entry < 1 || entry >= PlotList::kSlots) return;
  const auto k = static_cast<std::size_t>(entry);
  NumberAt(state, 19, 3, "####.#", list.xValue[k]);
  NumberAt(state, 16, 3, "###.#", list.yValue[k]);
  TextAt(state, 2, 2, Field(list.name[k].view(), 26));
  if (list.magnitude[k] < 99) {
    NumberAt(state, 2, 36, "###.#", list.magnitude[k]);
  } else {
    BlanksAt(state, 2, 36, 9);
  }
}

}  // namespace korvelin
