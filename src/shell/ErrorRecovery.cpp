#include "shell/ErrorRecovery.h"

#include <array>
#include <string>
#include <utility>

#include "platform/Console.h"
#include "text/Error.h"
#include "ui/MenuRows.h"

namespace korvelin {

namespace {

struct KnownError {
  int code;
  std::string_view message;
};

// Messages are spaced out like every title of the program; the blanks are
// part of the text (the division message starts one column further right).
constexpr std::array<KnownError, 17> kKnownErrors{{
    {code::kFileNotFound, "F I L E    N O T    F O U N D"},
    {code::kDiskFull, "D I S K    F U L L"},
    {code::kBadFileName, "B A D     F I L E     N A M E"},
    {code::kDeviceIoError, "D E V I C E     I/O    E R R O R"},
    {code::kSubscriptOutOfRange, "T O O    M A N Y    P O I N T S"},
    {code::kPermissionDenied, "D I S K    W R I T E    P R O T E C T E D"},
    {code::kDeviceTimeout, "D E V I C E    T I M E O U T"},
    {code::kDiskMediaError, "D I S K    M E D I A    E R R O R"},
    {code::kDeviceFault, "D E V I C E    F A U L T"},
    {code::kDeviceUnavailable, "D E V I C E    U N A V A I L A B L E"},
    {code::kTooManyFiles, "T O O    M A N Y    F I L E S"},
    {code::kDiskNotReady, "D I S K     N O T     R E A D Y"},
    {code::kIllegalFunctionCall, "I L L E G A L   F U N C T I O N   C A L L"},
    {code::kOverflow, "O V E R F L O W"},
    {code::kDivisionByZero, " D I V I D E   B Y   Z E R O"},
    {code::kTypeMismatch, "T Y P E   M I S M A T C H"},
    // A truncated or damaged file a user recalls must not end the program:
    // reading past its end is reported like any other file fault.
    {code::kInputPastEnd, "I N P U T    P A S T    E N D"},
}};

}  // namespace

std::optional<std::string_view> ErrorMessage(int errorCode) {
  for (const auto& known : kKnownErrors) {
    if (known.code == errorCode) return known.message;
  }
  return std::nullopt;
}

void ErrorRecovery(ProgramState& state, int errorCode) {
  auto& c = state.console;
  // A printout the error cut short is closed before anything else: the
  // screen operations below would otherwise send its held-back bytes, and a
  // printer failing then would be an error inside the recovery.
  c.AbandonPrintout();
  c.ClearScreen();
  c.Locate(8, 1);
  c.Beep();
  const auto message = ErrorMessage(errorCode);
  if (!message) {
    throw FatalError("internal fault: error code " + std::to_string(errorCode) +
                     " has no recovery");
  }
  state.menu.lastErrorCode = errorCode;
  c.PrintSpaces(20);
  c.PrintLine(*message);
  c.Delay(5);
  c.CloseAllFiles();
  state.menu.menuRow = main_menu::kHelp.row;
}

void ShowErrorLine(ProgramState& state) {
  if (state.menu.lastErrorCode == 0) return;
  auto& c = state.console;
  c.Locate(2, 2, 0);
  c.PrintFormatted("\\     \\", "ERROR");
  c.Locate(2, 8);
  c.PrintFormatted("###", static_cast<double>(state.menu.lastErrorCode));
  state.menu.lastErrorCode = 0;
}

}  // namespace korvelin
