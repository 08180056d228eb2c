/*
 * Runs ErrorRecovery on in-process rigs and checks both of its outcomes. A code from the table
 * must show its message, pause, record the code for the main menu and drop the open input file. A
 * code outside the table must throw FatalError with the number in its text and leave the recorded
 * code alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "../support/InProcess.h"
#include "shell/ErrorRecovery.h"
#include "text/Error.h"

namespace korvelin {
namespace {

using testing::Rig;

struct MessageCase {
  int code;
  const char* message;
};

// Every known code with its exact screen text.
const std::array<MessageCase, 17> kMessages{{
    {53, "F I L E    N O T    F O U N D"},
    {61, "D I S K    F U L L"},
    {64, "B A D     F I L E     N A M E"},
    {57, "D E V I C E     I/O    E R R O R"},
    {9, "T O O    M A N Y    P O I N T S"},
    {70, "D I S K    W R I T E    P R O T E C T E D"},
    {24, "D E V I C E    T I M E O U T"},
    {72, "D I S K    M E D I A    E R R O R"},
    {25, "D E V I C E    F A U L T"},
    {68, "D E V I C E    U N A V A I L A B L E"},
    {67, "T O O    M A N Y    F I L E S"},
    {71, "D I S K     N O T     R E A D Y"},
    {5, "I L L E G A L   F U N C T I O N   C A L L"},
    {6, "O V E R F L O W"},
    {11, " D I V I D E   B Y   Z E R O"},
    {13, "T Y P E   M I S M A T C H"},
    {62, "I N P U T    P A S T    E N D"},
}};

TEST(ErrorRecovery, ShowsTheMessageForFiveSecondsAndReturnsToHelp) {
  for (const auto& c : kMessages) {
    Rig rig;
    auto& state = rig.state;
    state.menu.menuRow = 15;
    rig.console.PrintText("left over from the failed action");
    rig.os.files["OPEN.DAT"] = "1,2,3";
    rig.console.OpenForInput("OPEN.DAT", 100);
    // Queued before the call, so the snapshot is taken while ErrorRecovery still holds the message
    // on screen.
    rig.backend.Snap();
    ErrorRecovery(state, c.code);

    ASSERT_EQ(rig.backend.snapshots.size(), 1u) << c.code;
    const auto& screen = rig.backend.snapshots[0];
    // The message starts in column 21, and padding to 80 makes the comparison prove the rest of
    // the row blank too.
    std::string row8 = std::string(20, ' ') + c.message;
    row8.resize(80, ' ');
    EXPECT_EQ(screen[7], row8) << c.code;
    EXPECT_EQ(screen[0], std::string(80, ' ')) << c.code;  // the screen was cleared
    EXPECT_EQ(rig.backend.beeps, 1);
    // The timer runs at about 18.2 ticks a second, and 5 x 18.2 = 91.
    EXPECT_EQ(rig.backend.delays, std::vector<int>{91});  // five seconds
    EXPECT_EQ(state.menu.lastErrorCode, c.code);
    EXPECT_EQ(state.menu.menuRow, 6);
    // The open file was dropped: reading it now has nothing to give.
    EXPECT_TRUE(rig.console.AtEndOfFile()) << c.code;
  }
}

TEST(ErrorRecovery, AnUnknownCodeIsFatalAndNamesIt) {
  // 52 sits just below the known 53, so a range check in place of exact codes would show up.
  for (int unknown : {0, 1, 52, 999}) {
    Rig rig;
    try {
      ErrorRecovery(rig.state, unknown);
      FAIL() << "code " << unknown << " was recovered";
    } catch (const FatalError& e) {
      EXPECT_NE(std::string(e.what()).find(std::to_string(unknown)), std::string::npos) << e.what();
    }
    EXPECT_EQ(rig.state.menu.lastErrorCode, 0);
  }
}

}  // namespace
}  // namespace korvelin
