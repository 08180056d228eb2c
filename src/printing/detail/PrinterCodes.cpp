/*
 * Puts the two notices of a running printout on the screen; PrintPlot shows the box before its
 * setup bytes and the hint just before the map rows.
 */
#include "printing/detail/PrinterCodes.h"

#include "platform/Console.h"
#include "platform/Graphics.h"

namespace korvelin::printing {

void ShowWorking(platform::Console& con, int axisColour) {
  con.Locate(3, 37);
  con.PrintLine("WORKING");
  con.Line(270, 28, 362, 41, axisColour, platform::LineShape::kBox);
}

void ShowQuitHint(platform::Console& con) {
  con.Locate(23, 17, 0);
  con.PrintLine("P R E S S   Q   T O   Q U I T   P R I N T I N G");
}

}  // namespace korvelin::printing
