// The whole program in-process on the fake devices (FakeDevices.h): scripted
// keys with screen snapshots, a fixed clock and files held in memory. For
// what the scripted runner cannot show (a data file missing everywhere, a
// fatal start-up, the pixels of one drawing routine), and for the fuzz
// targets and benchmarks that drive the program without a window.
// Header-only.
#pragma once

#include "platform/Console.h"
#include "state/ProgramState.h"
#include "FakeDevices.h"

namespace korvelin::testing {

// One program on the fake devices. The font is blank: tests read the text
// grid's cells, and pixels only where the drawing routines put them.
struct Rig {
  platform::Font font;
  FakeBackend backend;
  MemoryOs os;
  platform::Console console{font, backend, os};
  ProgramState state{console};
  const platform::Display& display() const { return console.display(); }
};

}  // namespace korvelin::testing
