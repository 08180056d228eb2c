// Control bytes of the 9-pin dot-matrix command set the printer understands,
// and the few sequences both the listing and the plot send.
#pragma once

#include <string_view>

#include "platform/Console.h"

namespace korvelin::printing {

inline constexpr char kTab = 9;
inline constexpr char kFormFeed = 12;
inline constexpr char kShiftOut = 14;  // after ESC: enlarged print for one line
inline constexpr char kShiftIn = 15;   // condensed print
inline constexpr char kCancel = 24;    // drops the printer's current line
inline constexpr char kEscape = 27;

// The page eject every printing path ends with: FF, then CR LF.
inline void SendFormFeed(platform::Console& con) {
  con.PrinterText(std::string_view(&kFormFeed, 1));
  con.PrinterNewline();
}

// CAN and CR LF: what Q while printing sends.
inline void SendCancel(platform::Console& con) {
  con.PrinterText(std::string_view(&kCancel, 1));
  con.PrinterNewline();
}

// "WORKING" in its box and the quit hint, the screen of a running printout.
void ShowWorking(platform::Console& con, int axisColour);
void ShowQuitHint(platform::Console& con);

}  // namespace korvelin::printing
