#pragma once

namespace korvelin::platform {
class Console;
}

namespace korvelin {

// Draws the product name in bevelled block letters inside a white double
// frame, with random coloured stars above and below. Does not clear the screen.
void TitleLogo(platform::Console& console);

}  // namespace korvelin
