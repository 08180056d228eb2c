// The lettering of the title logo, kept apart from the frame and the stars so
// that its layout can be checked on its own.
#pragma once

#include <span>
#include <string_view>

#include "platform/Console.h"

namespace korvelin::detail {

// One turtle command string per letter, K O R V E L I N in order. Each starts
// at the fixed point 68,140 and moves blind to its own corner, so no letter
// depends on where the previous one ended. Worked out when the program is
// compiled, not at each start.
std::span<const std::string_view> LogoLetterCommands();

// Draws the eight letters (outline, bevel and fill).
void DrawLogoLetters(platform::Console& console);

}  // namespace korvelin::detail
