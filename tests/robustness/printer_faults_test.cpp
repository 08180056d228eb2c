// A printer destination that cannot be written is a device error: the error
// recovery shows its message and the main menu its code, and the run goes on.
#include <gtest/gtest.h>

#include <string>

#include "MeasuredRun.h"

namespace korvelin {
namespace {

using testing::RunScriptMeasured;

struct DeadPrinter {
  const char* destination;  // KORVELIN_PRINTER
  const char* message;      // row 8 from column 21
  const char* code;         // row 2, columns 8 to 10 of the main menu
};

constexpr DeadPrinter kDeadPrinters[] = {
    {".", "D E V I C E    U N A V A I L A B L E", " 68"},             // a directory
    {"NO/SUCH/LPT1", "D E V I C E    U N A V A I L A B L E", " 68"},  // a missing folder
    {"/dev/full", "D E V I C E     I/O    E R R O R", " 57"},         // writes fail
    {"|exit 3", "D E V I C E    T I M E O U T", " 24"},              // a command that fails
};

TEST(PrinterFaults, AnUnwritableDestinationIsADeviceErrorShownWithItsCode) {
  // PRINT from the filer, no map: the line-spacing bytes of the listing go
  // to the printer before the next question, so the failure comes there.
  const std::string script =
      "clock 2024-03-15 21:30:00\n"
      "keys {ESC}{ESC}{F3}{F5}{ENTER}N{ENTER}\n"
      "until D E V I C E 30\nscreen\nuntil ERROR 30\nscreen\n"
      // The program goes on: the filer opens again from the main menu.
      "keys {F3}\nuntil R E C A L L 10\nquit\n";
  for (const DeadPrinter& p : kDeadPrinters) {
    SCOPED_TRACE(p.destination);
    const auto m = RunScriptMeasured(script, {testing::DataFile("shell_data", "ASTRO.DAT")}, p.destination, 90);
    const auto& run = m.run;
    ASSERT_EQ(run.exitStatus, 0) << run.err << run.out;
    const std::string message = p.message;
    EXPECT_EQ(run.screen(1).Text(8, 21, static_cast<int>(message.size())), message) << run.screen(1).All();
    EXPECT_EQ(run.screen(2).Text(2, 2, 5), "ERROR") << run.screen(2).All();
    EXPECT_EQ(run.screen(2).Text(2, 8, 3), p.code);
  }
}

}  // namespace
}  // namespace korvelin
