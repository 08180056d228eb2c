// Opening and closing the window program's display, and its handling of the
// signals that ask it to end.
#pragma once

namespace korvelin::platform {

// Initialises SDL video on a real desktop display. Without one it says so on
// standard error and returns false (unless SDL_VIDEODRIVER names a driver).
bool OpenWindowDisplay();
void CloseWindowDisplay();

// SDL turns SIGTERM and SIGINT into a window-close event, which ends the run
// at the program's next screen, key or clock operation, with the printer
// output sent on the way out. A computation that reaches none of those for a
// second is ended by a watchdog instead, so that a busy program still stops.
// Call after OpenWindowDisplay, so that SDL's own handlers are chained.
void WatchTerminationSignals();

}  // namespace korvelin::platform
