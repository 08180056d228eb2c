#include "platform/Graphics.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "text/Error.h"

namespace korvelin::platform {

namespace {

// 4:3 display shown on 640 x 350 pixels: a pixel is 350/640 * 4/3 = 0.729
// times as wide as it is high, so a round circle needs this many rows per
// column of radius.
constexpr double kCircleAspect = (350.0 / 640.0) * (4.0 / 3.0);

std::uint8_t Colour(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// A colour number typed in a command text, cut to a whole number. Any digits
// may be typed, so a value beyond the int range is held at its edge instead
// of being converted (which is undefined); only its low four bits count.
int ColourNumber(double v) {
  constexpr double kFar = 1 << 30;
  if (!(v > -kFar)) return -(1 << 30);
  if (v > kFar) return 1 << 30;
  return static_cast<int>(v);
}

}  // namespace

// Halves to even, as the default floating-point rounding mode does. Values
// beyond +-2^30 (and NaN) are held at +-2^30: far off the surface, so they
// are clipped, and safe to take differences of in int arithmetic.
int RoundHalfEven(double v) {
  constexpr double kFar = 1 << 30;
  if (std::isnan(v)) return -(1 << 30);
  if (v > kFar) return 1 << 30;
  if (v < -kFar) return -(1 << 30);
  return static_cast<int>(std::nearbyint(v));
}

// A window with no width or no height cannot be mapped: the illegal function
// call error. The last point moves to the centre of the new mapping.
void Graphics::SetWorldWindow(double x1, double y1, double x2, double y2) {
  if (x1 == x2 || y1 == y2 || !std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) ||
      !std::isfinite(y2)) {
    Fail(code::kIllegalFunctionCall, "world window without width or height");
  }
  world_ = true;
  wx1_ = x1;
  wy1_ = y1;
  wx2_ = x2;
  wy2_ = y2;
  lastX_ = (x1 + x2) / 2;
  lastY_ = (y1 + y2) / 2;
}

void Graphics::ResetWorldWindow() {
  world_ = false;
  wx1_ = 0;
  wy1_ = 0;
  wx2_ = kScreenWidth - 1;
  wy2_ = kScreenHeight - 1;
  lastX_ = kScreenWidth / 2.0;
  lastY_ = kScreenHeight / 2.0;
}

void Graphics::Reset() {
  ResetWorldWindow();
  rotation_ = 0;
}

double Graphics::ToPixelX(double x) const {
  return world_ ? (x - wx1_) * (kScreenWidth - 1) / (wx2_ - wx1_) : x;
}
double Graphics::ToPixelY(double y) const {
  return world_ ? (y - wy1_) * (kScreenHeight - 1) / (wy2_ - wy1_) : y;
}
double Graphics::FromPixelX(double px) const {
  return world_ ? wx1_ + px * (wx2_ - wx1_) / (kScreenWidth - 1) : px;
}
double Graphics::FromPixelY(double py) const {
  return world_ ? wy1_ + py * (wy2_ - wy1_) / (kScreenHeight - 1) : py;
}
int Graphics::PixelX(double x) const { return RoundHalfEven(ToPixelX(x)); }
int Graphics::PixelY(double y) const { return RoundHalfEven(ToPixelY(y)); }

void Graphics::SetPixel(double x, double y, int colour) {
  display_.SetPixel(PixelX(x), PixelY(y), Colour(colour));
  lastX_ = x;
  lastY_ = y;
}

void Graphics::Line(std::optional<std::pair<double, double>> from, double x2, double y2, int colour,
                    LineShape shape) {
  const double x1 = from ? from->first : lastX_;
  const double y1 = from ? from->second : lastY_;
  const int px1 = PixelX(x1), py1 = PixelY(y1), px2 = PixelX(x2), py2 = PixelY(y2);
  switch (shape) {
    case LineShape::kLine:
      display_.DrawLine(px1, py1, px2, py2, Colour(colour));
      break;
    case LineShape::kBox:
      display_.DrawBox(px1, py1, px2, py2, Colour(colour));
      break;
    case LineShape::kFilled:
      display_.FillBox(px1, py1, px2, py2, Colour(colour));
      break;
  }
  lastX_ = x2;
  lastY_ = y2;
}

// The radius is in x units; the pixel radius is rounded half to even on each
// axis, so radius 1 gives a 3 x 3 ring (0.729 rounds to 1 row).
void Graphics::Circle(double x, double y, double r, int colour) {
  const double pixelRadius = std::fabs(world_ ? r * (kScreenWidth - 1) / (wx2_ - wx1_) : r);
  display_.DrawEllipse(PixelX(x), PixelY(y), RoundHalfEven(pixelRadius),
                       RoundHalfEven(pixelRadius * kCircleAspect), Colour(colour));
  lastX_ = x;
  lastY_ = y;
}

void Graphics::Paint(double x, double y, int fill, int border) {
  display_.FloodFill(PixelX(x), PixelY(y), Colour(fill), Colour(border));
  lastX_ = x;
  lastY_ = y;
}

namespace {

// A cursor over a command string; every read advances or fails, so the
// interpreter below always ends.
class TurtleReader {
 public:
  explicit TurtleReader(std::string_view s) : s_(s) {}
  void SkipSeparators() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == ';' || s_[i_] == '\t')) ++i_;
  }
  bool AtEnd() {
    SkipSeparators();
    return i_ >= s_.size();
  }
  char Letter() { return static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_++]))); }
  bool PeekLetter(char upper) {
    SkipSeparators();
    return i_ < s_.size() && std::toupper(static_cast<unsigned char>(s_[i_])) == upper;
  }
  // Optional blanks, an optional sign, digits and an optional fraction.
  // `signed` tells whether a sign was written (what makes M relative).
  bool Number(double& value, bool* hadSign = nullptr) {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    bool negative = false;
    bool sign = false;
    if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) {
      negative = s_[i_] == '-';
      sign = true;
      ++i_;
      while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    double v = 0;
    bool digits = false;
    for (; i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])); ++i_) {
      v = v * 10 + (s_[i_] - '0');
      digits = true;
    }
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      double scale = 0.1;
      for (; i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_])); ++i_) {
        v += (s_[i_] - '0') * scale;
        scale /= 10;
        digits = true;
      }
    }
    if (!digits) return false;
    value = negative ? -v : v;
    if (hadSign) *hadSign = sign;
    return true;
  }
  // A number if one follows (after blanks), else `fallback`; false when a
  // sign or point starts a number that has no digits.
  bool OptionalNumber(double& value, double fallback) {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    if (i_ >= s_.size()) {
      value = fallback;
      return true;
    }
    const char c = s_[i_];
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) {
      value = fallback;
      return true;
    }
    return Number(value);
  }
  bool Comma() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    if (i_ < s_.size() && s_[i_] == ',') {
      ++i_;
      return true;
    }
    return false;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

// Moves are rotated by the turtle angle (relative M moves too; absolute M
// targets are points, not moves). The turtle walks in unrounded pixel
// coordinates, so a slanted stroke of many moves ends exactly where the sum
// of its moves says; only the drawn end points are rounded.
void Graphics::Draw(std::string_view commands, int currentColour) {
  TurtleReader in(commands);
  double x = ToPixelX(lastX_);
  double y = ToPixelY(lastY_);
  auto colour = [&] { return Colour(drawColour_ >= 0 ? drawColour_ : currentColour); };
  auto rotated = [&](double dx, double dy, double& rx, double& ry) {
    const double angle = std::fmod(rotation_, 360.0);
    double c = std::cos(angle * std::numbers::pi / 180.0);
    double s = std::sin(angle * std::numbers::pi / 180.0);
    // Exact quarter turns, so A1..A3 and TA 90 keep whole-pixel moves whole.
    if (std::fmod(angle, 90.0) == 0) {
      const int quarter = (static_cast<int>(angle / 90.0) % 4 + 4) % 4;
      static constexpr int kCos[] = {1, 0, -1, 0};
      static constexpr int kSin[] = {0, 1, 0, -1};
      c = kCos[quarter];
      s = kSin[quarter];
    }
    // Anticlockwise on a screen whose y grows downward.
    rx = dx * c + dy * s;
    ry = -dx * s + dy * c;
  };

  bool blind = false;
  bool returnAfter = false;
  // Runs the commands; returns at the end or at the first malformed one.
  auto run = [&] {
  while (!in.AtEnd()) {
    const char command = in.Letter();
    double targetX = x;
    double targetY = y;
    bool move = false;
    switch (command) {
      case 'B':
        blind = true;
        continue;
      case 'N':
        returnAfter = true;
        continue;
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H': {
        double n = 1;
        if (!in.OptionalNumber(n, 1)) return;
        double dx = 0, dy = 0;
        switch (command) {
          case 'U': dy = -n; break;
          case 'D': dy = n; break;
          case 'L': dx = -n; break;
          case 'R': dx = n; break;
          case 'E': dx = n; dy = -n; break;
          case 'F': dx = n; dy = n; break;
          case 'G': dx = -n; dy = n; break;
          default: dx = -n; dy = -n; break;  // H
        }
        double rx = 0, ry = 0;
        rotated(dx, dy, rx, ry);
        targetX = x + rx;
        targetY = y + ry;
        move = true;
        break;
      }
      case 'M': {
        double mx = 0, my = 0;
        bool relative = false;
        if (!in.Number(mx, &relative) || !in.Comma() || !in.Number(my)) return;
        if (relative) {
          double rx = 0, ry = 0;
          rotated(mx, my, rx, ry);
          targetX = x + rx;
          targetY = y + ry;
        } else {
          targetX = mx;
          targetY = my;
        }
        move = true;
        break;
      }
      case 'C': {
        double n = 0;
        if (!in.Number(n)) return;
        drawColour_ = ColourNumber(n) & 15;
        break;
      }
      case 'P': {
        double fill = 0, border = 0;
        if (!in.Number(fill) || !in.Comma() || !in.Number(border)) return;
        display_.FloodFill(RoundHalfEven(x), RoundHalfEven(y), Colour(ColourNumber(fill)),
                           Colour(ColourNumber(border)));
        break;
      }
      case 'A': {
        double n = 0;
        if (!in.Number(n)) return;
        if (n != 0 && n != 1 && n != 2 && n != 3) return;
        rotation_ = n * 90;
        break;
      }
      case 'T': {
        double n = 0;
        if (!in.PeekLetter('A')) return;
        in.Letter();
        if (!in.Number(n)) return;
        rotation_ = n;
        break;
      }
      default:
        return;  // not a command: the rest of the string is ignored
    }
    if (move) {
      if (!blind) {
        display_.DrawLine(RoundHalfEven(x), RoundHalfEven(y), RoundHalfEven(targetX),
                          RoundHalfEven(targetY), colour());
      }
      if (!returnAfter) {
        x = targetX;
        y = targetY;
      }
      blind = false;
      returnAfter = false;
    }
  }
  };
  run();
  lastX_ = FromPixelX(x);
  lastY_ = FromPixelY(y);
}

}  // namespace korvelin::platform
