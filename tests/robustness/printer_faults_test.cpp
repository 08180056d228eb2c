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
  const char* answers;      // to the questions of PRINT, up to the failure
  const char* message;      // row 8 from column 21
  const char* code;         // row 2, columns 8 to 10 of the main menu
};

// PRINT from the filer, no map. A destination that cannot be opened fails
// as the printout begins; the line-spacing bytes of the listing go to the
// printer before the last question, so a write that fails comes there; a
// command's failure is known when the listing's job ends.
constexpr DeadPrinter kDeadPrinters[] = {
    {".", "{ENTER}N{ENTER}", "D E V I C E    U N A V A I L A B L E", " 68"},             // a directory
    {"NO/SUCH/LPT1", "{ENTER}N{ENTER}", "D E V I C E    U N A V A I L A B L E", " 68"},  // a missing folder
    {"/dev/full", "{ENTER}N{ENTER}", "D E V I C E     I/O    E R R O R", " 57"},         // writes fail
    {"|exit 3", "{ENTER}N{ENTER}N{ENTER}", "D E V I C E    F A U L T", " 25"},           // a command that fails
};

TEST(PrinterFaults, AnUnwritableDestinationIsADeviceErrorShownWithItsCode) {
  for (const DeadPrinter& p : kDeadPrinters) {
    SCOPED_TRACE(p.destination);
    const std::string script = std::string("clock 2024-03-15 21:30:00\n") + "keys {ESC}{ESC}{F3}{F5}" +
                               p.answers +
                               "\nuntil D E V I C E 30\nscreen\nuntil ERROR 30\nscreen\n"
                               // The program goes on: the filer opens again from the main menu.
                               "keys {F3}\nuntil R E C A L L 10\nquit\n";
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
