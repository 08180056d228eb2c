// Graphics state over the Display: the last point, the optional world window,
// and the drawing operations in program coordinates (rounded half to even to
// pixels), including the turtle command language.
#pragma once

#include <optional>
#include <string_view>

#include "platform/Display.h"

namespace korvelin::platform {

enum class LineShape { kLine, kBox, kFilled };

class Graphics {
 public:
  explicit Graphics(Display& display) : display_(display) {}

  // Later coordinates are world coordinates: (x1, y1) maps to pixel (0, 0)
  // and (x2, y2) to (639, 349), y growing downward as given. Both set the
  // last point to the centre of the new mapping. A window without width or
  // height is KorvelinError(5).
  void SetWorldWindow(double x1, double y1, double x2, double y2);
  void ResetWorldWindow();

  void SetPixel(double x, double y, int colour);
  // From (x1, y1), or from the last point when `from` is empty, to (x2, y2).
  void Line(std::optional<std::pair<double, double>> from, double x2, double y2, int colour,
            LineShape shape = LineShape::kLine);
  // Outline of radius r (x units) centred on (x, y); the vertical radius is
  // scaled by the 4:3 aspect of the original display (r * 350/640 * 4/3 =
  // 0.729 r), each pixel radius rounded half to even.
  void Circle(double x, double y, double r, int colour);
  void Paint(double x, double y, int fill, int border);

  // Turtle language: U D L R E F G H n (moves of n units; E F G H diagonal),
  // a B prefix moves without drawing, N returns to the start afterwards,
  // M x,y absolute and M +x,y / M -x,y relative, C n colour, P fill,border,
  // A n rotation by n x 90 degrees, TA n by n degrees (positive anticlockwise
  // as seen on screen). Upper or lower case, blanks and ';' separate commands.
  // A malformed command is ignored from that point on; it never throws.
  // The turtle starts at the last point and works in pixels (M targets are
  // pixels even under a world window); moves, relative M included, are
  // rotated by the angle. B and N apply to the next move. The colour of C
  // stays for later Draw calls; until the first C, currentColour is used.
  // Every drawing operation leaves the last point where it ended: the line
  // end, the circle centre, the pixel, the paint point, the turtle.
  void Draw(std::string_view commands, int currentColour);

  // Resets the last point to the centre of the screen and the turtle
  // rotation to 0 (what a screen mode change does).
  void Reset();

  double lastX() const { return lastX_; }
  double lastY() const { return lastY_; }

 private:
  int PixelX(double x) const;
  int PixelY(double y) const;
  // Program coordinates to unrounded pixel coordinates and back.
  double ToPixelX(double x) const;
  double ToPixelY(double y) const;
  double FromPixelX(double px) const;
  double FromPixelY(double py) const;
  Display& display_;
  bool world_ = false;
  double wx1_ = 0, wy1_ = 0, wx2_ = 639, wy2_ = 349;
  double lastX_ = 320, lastY_ = 175;
  int drawColour_ = -1;  // -1: the current foreground colour
  double rotation_ = 0;  // degrees
};

// Rounds to the nearest whole number, halves to even (the pixel rule).
int RoundHalfEven(double v);

// A colour setting held as a number (typed on a form or read from a file) as
// the colour index the drawing operations take: rounded like a pixel, safe for
// any value (the display keeps the low four bits of what it gets).
inline int ColourIndex(double setting) { return RoundHalfEven(setting); }

}  // namespace korvelin::platform
