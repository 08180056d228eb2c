// Menu, colour and form settings of the shell, kept for the whole run.
#pragma once

#include <string>

namespace korvelin {

struct MenuState {
  int menuRow = 6;      // screen row of the arrow, shared by every menu
  int menuIndent = 34;  // blanks before each menu label
  int formColumn = 50;  // column of current values on the observer form
  int formForSolarSystem = 0;  // 1 when SOL SYSTEM opened the observer form
  int textColour = 7, backgroundColour = 0, frameColour = 3, solarBodyColour = 12;
  int lastErrorCode = 0;  // code of the last handled error until the main menu shows it
  std::string helpFileName;
  int yearMin = 1600, yearMax = 2400;
  int batchMode = 0;    // 1 while the real-time update converts
  int objectIndex = 1;  // slot the whole-catalogue conversion is converting
};

}  // namespace korvelin
