// The one place failures are handled: the spaced-out message, the closing of
// open files and the way back to the main menu.
#pragma once

#include <optional>
#include <string_view>

#include "state/ProgramState.h"

namespace korvelin {

// The message shown for a code the recovery knows, in the order the codes are
// tested; nothing for a code it does not know.
std::optional<std::string_view> ErrorMessage(int errorCode);

// Clears the screen, beeps and shows the code's message at row 8 from column
// 21 for five seconds, records the code in lastErrorCode for the main menu's
// error line, drops any open file and leaves menuRow = 6 (the arrow on HELP).
// An unknown code is an internal fault: throws FatalError naming it.
void ErrorRecovery(ProgramState& state, int errorCode);

// The main menu's error line: "ERROR" and the code at the top left, shown
// once (lastErrorCode is cleared). Nothing when lastErrorCode is 0.
void ShowErrorLine(ProgramState& state);

}  // namespace korvelin
