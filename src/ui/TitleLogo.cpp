#include "ui/TitleLogo.h"

#include <string>

#include "platform/Graphics.h"
#include "text/NumberParsing.h"
#include "ui/detail/LogoLetters.h"

namespace korvelin {

void TitleLogo(platform::Console& c) {
  c.Line(0, 0, 639, 349, 15, platform::LineShape::kBox);
  c.Line(2, 2, 637, 347, 15, platform::LineShape::kBox);
  detail::DrawLogoLetters(c);

  // The same minute gives the same sky.
  const std::string time = c.TimeText();  // "HH:MM:SS"
  c.Randomize(ParseNumber(time.size() >= 5 ? time.substr(3, 2) : std::string()));
  auto star = [&](double top, double height, bool circle) {
    const double x = 20 + 590 * c.Random();
    const double y = top + height * c.Random();
    const int colour = platform::RoundHalfEven(15 * c.Random());
    if (circle) {
      c.Circle(x, y, 1, colour);
    } else {
      c.SetPixel(x, y, colour);
    }
  };
  // The lower band reaches below the screen, so about half its stars are lost.
  for (int i = 0; i < 50; ++i) {
    star(10, 120, true);
    star(200, 290, true);
  }
  for (int i = 0; i < 200; ++i) {
    star(10, 120, false);
    star(200, 290, false);
  }
}

}  // namespace korvelin
