// How the window and the web page run the program and turn the way it ended
// into an exit status: one ladder of the failures that can reach main.
#pragma once

#include <exception>
#include <string>

#include "shell/StartUp.h"
#include "state/ProgramState.h"
#include "text/Error.h"

namespace korvelin {

// Starts the program on `state`. QUIT (or the window closing) is caught here,
// inside the scope that owns the devices, so they are torn down by a normal
// return rather than while an exception unwinds.
inline int RunUntilExit(ProgramState& state) {
  try {
    StartUp(state);
  } catch (const ProgramExit& e) {
    return e.status;
  }
  return 0;
}

// Calls `run` (which builds the devices and returns RunUntilExit's status)
// and gives 3 with `message` set for any failure it lets through: a fatal
// fault, an error code the recovery never saw, or a failure of the devices
// themselves (a missing font, no window).
template <class Run>
int ExitStatusOf(Run&& run, std::string& message) {
  try {
    return run();
  } catch (const ProgramExit& e) {
    return e.status;
  } catch (const FatalError& e) {
    message = e.what();
  } catch (const KorvelinError& e) {
    message = "unhandled error " + std::to_string(e.code()) + " (" + e.what() + ")";
  } catch (const std::exception& e) {
    message = e.what();
  }
  return 3;
}

}  // namespace korvelin
