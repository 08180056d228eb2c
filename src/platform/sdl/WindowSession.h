// Opening and closing the window program's display, and its handling of the
// signals that ask it to end.
#pragma once

namespace korvelin::platform {

// Initialises SDL video on a real desktop display. Without one it says so on
// standard error and returns false (unless SDL_VIDEODRIVER names a driver).
bool OpenWindowDisplay();
void CloseWindowDisplay();

// SIGTERM, SIGINT and SIGHUP close the window: the run ends exactly as when
// the window's close button is pressed, at the program's next screen, key or
// clock operation, with the open printout sent and its job closed (a print
// command that does not end is stopped after the printer's time-out), and
// exit status 0. Only a computation that reaches none of those operations
// for about a second of computing (or a wait that outlasts every device
// time-out) is ended by a watchdog instead, with 128 + the signal, after it
// has killed the open print command. Signals ignored at start stay ignored.
// Call after OpenWindowDisplay.
void WatchTerminationSignals();

}  // namespace korvelin::platform
