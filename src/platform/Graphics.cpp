#include "platform/Graphics.h"

#include <cmath>

namespace korvelin::platform {

void Graphics::SetWorldWindow(double, double, double, double) {}
void Graphics::ResetWorldWindow() {}
void Graphics::SetPixel(double, double, int) {}
void Graphics::Line(std::optional<std::pair<double, double>>, double, double, int, LineShape) {}
void Graphics::Circle(double, double, double, int) {}
void Graphics::Paint(double, double, int, int) {}
void Graphics::Draw(std::string_view, int) {}
void Graphics::Reset() {}
int Graphics::PixelX(double x) const { return RoundHalfEven(x); }
int Graphics::PixelY(double y) const { return RoundHalfEven(y); }
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace korvelin::platform
