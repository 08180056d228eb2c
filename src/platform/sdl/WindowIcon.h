// The window's own icon, for the task bar and the window switcher: the same
// letter as the menu icons, built into the program so that no icon file has
// to be found at run time.
#pragma once

#include <SDL.h>

namespace korvelin::platform {

// Sets the icon on the window. A window without it still works, so a
// failure to make the icon's surface is left at that.
void SetWindowIcon(SDL_Window* window);

}  // namespace korvelin::platform
