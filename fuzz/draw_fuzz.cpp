// The turtle command language: any command text draws or stops at the first
// malformed command, never fails, never writes outside the surface and never
// takes unbounded time (huge move lengths are clipped to the screen).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Display.h"
#include "platform/Graphics.h"
#include "text/Error.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::Font font;  // blank: only the graphics matter
  static platform::Display display(font);
  display.Clear(0);
  platform::Graphics graphics(display);
  // The first byte sets up a world window sometimes, since moves and M
  // targets must behave under one too.
  if (size > 0 && (data[0] & 1)) {
    try {
      graphics.SetWorldWindow(-1000, 500, 1000, -500);
    } catch (const KorvelinError&) {
      fuzz::Broken("a valid world window was refused");
    }
  }
  const auto commands = fuzz::AsText(data, size);
  graphics.Draw(commands, 7);
  // A second command text starts from where the first left the turtle.
  graphics.Draw(commands, 3);
  return 0;
}
