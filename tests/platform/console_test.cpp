#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../support/FakeDevices.h"
#include "platform/Console.h"
#include "text/Error.h"

namespace korvelin::platform {
namespace {

// Keys from a queue and a clock that moves one tick per empty poll, like
// the scripted runner but without a script.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    backend.clock = {};
    backend.clockRuns = true;
    backend.mostIdlePolls = 0;
  }
  // Left default-constructed rather than loaded from font files: these tests read characters and
  // colours from cells, not pixels.
  Font font;
  testing::FakeBackend backend;
  testing::MemoryOs os;
  // Declared last because it is built from the three members above; members are constructed in
  // declaration order and destroyed in reverse, so the devices outlive it.
  Console console{font, backend, os};

  // Trailing blanks are cut, so a wholly blank row reads as an empty string and spaces printed at
  // the end of a row go unseen.
  std::string Row(int row) {
    std::string s;
    for (int c = 1; c <= kTextColumns; ++c) s.push_back(static_cast<char>(console.display().CellAt(row, c).character));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(ConsoleTest, PrintingPastColumn80WrapsButColumn80ItselfDoesNotScroll) {
  console.ClearScreen();
  console.Locate(1, 79);
  console.PrintText("ABC");
  EXPECT_EQ(console.display().CellAt(1, 79).character, 'A');
  EXPECT_EQ(console.display().CellAt(1, 80).character, 'B');
  EXPECT_EQ(console.display().CellAt(2, 1).character, 'C');
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.CursorColumn(), 2);

  // The bottom-right cell can be written without losing the top row.
  console.Locate(25, 80);
  console.PrintText("X");
  EXPECT_EQ(console.display().CellAt(25, 80).character, 'X');
  EXPECT_EQ(console.display().CellAt(1, 79).character, 'A');

  // A text longer than a row, from near the end of the last one: it wraps,
  // and scrolls, at each row end it passes.
  console.ClearScreen();
  console.Locate(25, 71);
  console.PrintText(std::string(10, 'a') + std::string(80, 'b') + "cd");
  EXPECT_EQ(console.display().CellAt(23, 71).character, 'a');
  EXPECT_EQ(console.display().CellAt(23, 80).character, 'a');
  EXPECT_EQ(Row(24), std::string(80, 'b'));
  EXPECT_EQ(Row(25), "cd");
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.CursorColumn(), 3);
}

TEST_F(ConsoleTest, MovingBelowRow25ScrollsTheTextUpOneRow) {
  console.ClearScreen();
  console.PrintLine("TOP");
  console.PrintLine("SECOND");
  console.Locate(25, 1);
  console.SetColour(14, 1);
  console.PrintText("LAST");
  // A line break on row 25 moves the text up instead of the cursor: SECOND goes from row 2 to 1,
  // LAST from 25 to 24, and TOP is lost.
  console.Newline();
  EXPECT_EQ(Row(1), "SECOND");
  EXPECT_EQ(Row(24), "LAST");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(console.display().CellAt(24, 1).foreground, 14);
  EXPECT_EQ(console.display().CellAt(25, 1).background, 1);  // new row in the current background
  EXPECT_EQ(console.CursorRow(), 25);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ConsoleTest, LocateOutsideTheGridIsAnIllegalFunctionCall) {
  // One step past each edge of the grid, whose rows run from 1 to 25 and columns from 1 to 80.
  constexpr std::array<std::pair<int, int>, 4> kBad{{{0, 1}, {26, 1}, {1, 0}, {1, 81}}};
  for (auto [row, column] : kBad) {
    try {
      console.Locate(row, column);
      // Records the failure without leaving the test, so the remaining positions are still tried.
      ADD_FAILURE() << row << "," << column;
    } catch (const KorvelinError& e) {
      EXPECT_EQ(e.code(), code::kIllegalFunctionCall);
    }
  }
}

TEST_F(ConsoleTest, FormattedAndSpacedOutputLandsAtTheCursor) {
  console.ClearScreen();
  console.Locate(3, 5);
  console.PrintFormatted("###", 1234.0);
  console.PrintSpaces(82);  // taken modulo 80: two blanks
  console.PrintFormatted("###.#", 5.0);
  console.PrintFormatted("\\   \\", "ABCDEFG");
  // Four blanks precede column 5. 1234 overflows its three places and is printed whole behind a
  // percent sign. Two spaces and the five-wide "  5.0" give four blanks before the 5, and the
  // backslash field is five wide, which cuts ABCDEFG to ABCDE.
  EXPECT_EQ(Row(3), "    %1234    5.0ABCDE");
  EXPECT_THROW(console.PrintFormatted("###", "text"), KorvelinError);
}

TEST_F(ConsoleTest, InputLineEchoesEditsAndIgnoresSpecialKeys) {
  console.ClearScreen();
  // The special key is a zero byte followed by a letter, so its length is given explicitly; a
  // plain literal would end at the zero and become an empty string. Backspace removes B, leaving
  // A, C and D.
  backend.Keys({"A", "B", "\b", "C", std::string("\0H", 2), "\x1b", "D", "\r"});
  // Passing true adds a question mark and a space after the prompt; the later call without it
  // shows the prompt as given.
  EXPECT_EQ(console.InputLine("NAME ", true), "ACD");
  EXPECT_EQ(Row(1), "NAME ? ACD");
  EXPECT_EQ(console.CursorRow(), 2);
  EXPECT_EQ(console.CursorColumn(), 1);

  // Backspace on an empty answer leaves the prompt alone.
  backend.Keys({"\b", "\b", "Z", "\r"});
  EXPECT_EQ(console.InputLine("Q:"), "Z");
  EXPECT_EQ(Row(2), "Q:Z");
}

TEST_F(ConsoleTest, InputLineStopsTakingCharactersAt255AndErasesAcrossAWrap) {
  console.ClearScreen();
  for (int i = 0; i < 300; ++i) backend.Keys({"x"});
  backend.Keys({"\r"});
  // The 45 surplus characters are dropped, yet Enter still ends the line.
  EXPECT_EQ(console.InputLine("").size(), 255u);

  console.ClearScreen();
  console.Locate(1, 79);
  // The letters land at columns 79 and 80 and at row 2 column 1, so the second backspace has to
  // step back over the wrap to erase b.
  backend.Keys({"a", "b", "c", "\b", "\b", "\r"});
  EXPECT_EQ(console.InputLine(""), "a");
  EXPECT_EQ(console.display().CellAt(1, 79).character, 'a');
  EXPECT_EQ(console.display().CellAt(1, 80).character, ' ');
  EXPECT_EQ(console.display().CellAt(2, 1).character, ' ');
}

TEST_F(ConsoleTest, TickHandlerRunsOnlyBetweenOperationsAndNeverInsideItself) {
  int calls = 0;
  console.SetTickHandler(1, [&] {
    ++calls;
    console.Locate(1, 1);
    console.PrintText("TICK");  // would re-enter if operations inside it ran the handler
  });
  console.TickOn();
  console.PrintText("a");
  EXPECT_EQ(calls, 0);  // not due yet

  backend.AdvanceSeconds(1.5);
  console.PrintText("a long text of many characters");
  EXPECT_EQ(calls, 1);

  // Seconds pass while a line is typed, but the handler waits for the end.
  backend.AdvanceSeconds(0.9);
  // Sixty empty polls are about 3.3 s at 18.2 ticks a second, several intervals of the one-second
  // handler.
  for (int i = 0; i < 60; ++i) backend.Keys({""});
  backend.Keys({"\r"});
  console.InputLine("");
  EXPECT_EQ(calls, 1);
  console.PrintText("b");
  // The intervals missed during input collapse into a single call at the next operation.
  EXPECT_EQ(calls, 2);
}

TEST_F(ConsoleTest, TickOffDropsAPendingTick) {
  int calls = 0;
  console.SetTickHandler(1, [&] { ++calls; });
  console.TickOn();
  backend.AdvanceSeconds(2);  // due, but no operation has run yet
  console.TickOff();
  console.TickOn();
  console.PrintText("x");
  EXPECT_EQ(calls, 0);
  // Switching on again starts a fresh interval, so the handler is due one second after the second
  // TickOn.
  backend.AdvanceSeconds(1.1);
  console.PrintText("x");
  EXPECT_EQ(calls, 1);
}

TEST(ConsoleDelay, SecondsRoundToWholeTicks) {
  // At about 18.2 ticks a second, 0.06 s is 1.09 ticks and gives 1, while 0.09 s is 1.64 and gives
  // 2. Zero and negative times give no ticks.
  constexpr std::array<std::pair<double, int>, 7> kCases{
      {{0.06, 1}, {0.09, 2}, {1.0, 18}, {2.0, 36}, {5.0, 91}, {0.0, 0}, {-1.0, 0}}};
  for (auto [seconds, ticks] : kCases) EXPECT_EQ(Console::DelayTicks(seconds), ticks) << seconds;
}

TEST_F(ConsoleTest, DelayLetsItsTicksPassAndClockTextsFollowTheBackend) {
  console.Delay(5);
  EXPECT_EQ(backend.ticks, 91);
  // The fraction of a second is cut off, not rounded, so 4.998 s still reads as 4.
  EXPECT_EQ(console.TimeText(), "00:00:04");  // 91 ticks are 4.998 s
  EXPECT_EQ(console.DateText(), "01-01-1980");
}

TEST_F(ConsoleTest, RandomRepeatsFromItsSeedAndStaysBelowOne) {
  console.Randomize(42);
  std::vector<float> first;
  for (int i = 0; i < 1000; ++i) first.push_back(console.Random());
  console.Randomize(42);
  for (float expected : first) EXPECT_EQ(console.Random(), expected);
  for (float v : first) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 1.0f);
  }
  console.Randomize(43);
  EXPECT_NE(console.Random(), first[0]);
}

TEST_F(ConsoleTest, PrinterBytesPassUnchangedWithLineBreaksOnlyBelowWidth255) {
  console.PrinterWidth(255);
  // The 303 bytes exceed 255, which shows that this width means no automatic breaks rather than a
  // break after 255.
  const std::string control = std::string("\x1b-\x01", 3) + std::string(300, 'a');
  console.PrinterText(control);
  console.PrinterNewline();
  console.FlushPrinter();
  EXPECT_EQ(os.printer, control + "\r\n");

  os.printer.clear();
  console.PrinterWidth(4);
  console.PrinterText("abcdefghij");
  console.PrinterNewline();
  console.PrinterText("xy");
  console.FlushPrinter();
  // Ten letters at width 4 break after d and h; the explicit line end restarts the column count,
  // so xy gets no break.
  EXPECT_EQ(os.printer, "abcd\r\nefgh\r\nij\r\nxy");
}

TEST_F(ConsoleTest, PrinterBytesAreSentInBatchesNotPerLine) {
  console.PrinterWidth(255);
  for (int i = 0; i < 500; ++i) {
    console.PrinterText("line");
    console.PrinterNewline();
    console.PollKey();  // a printing pass watches for its abort key
  }
  EXPECT_LT(os.printerWrites, 50);
  console.Delay(0.1);  // the pass is over when the program waits
  // Four letters plus carriage return and line feed make 6 bytes a line; the wait sends whatever
  // the last batch still held.
  EXPECT_EQ(os.printer.size(), 500u * 6u);
}

// A printout is one job however many batches it takes; a job whose end
// fails is reported by EndPrintout, and never by the recovery's abandon.
TEST_F(ConsoleTest, APrintoutIsOneJobAndItsEndFailsOnlyWhenReported) {
  console.PrinterWidth(255);
  for (const bool abandon : {false, true}) {
    SCOPED_TRACE(abandon ? "abandoned" : "ended");
    // Assigned in place, so the console goes on using the same object while the job counts and
    // bytes of the previous pass are cleared.
    os = testing::MemoryOs{};
    os.endJobFailure = code::kDeviceFault;
    console.BeginPrintout();
    for (int i = 0; i < 5000; ++i) {
      console.PrinterText("line");
      console.PrinterNewline();
      console.PollKey();
    }
    int reported = 0;
    try {
      if (abandon) {
        console.AbandonPrintout();
      } else {
        console.EndPrintout();
      }
    } catch (const KorvelinError& e) {
      reported = e.code();
    }
    // Abandoning swallows the device fault, but the checks below hold for both ways of ending: one
    // job begun and ended, with the full text sent inside it.
    EXPECT_EQ(reported, abandon ? 0 : code::kDeviceFault);
    EXPECT_EQ(os.jobsBegun, 1);
    EXPECT_EQ(os.jobsEnded, 1);
    EXPECT_GT(os.printerWrites, 1);
    EXPECT_EQ(os.writesOutsideJobs, 0);
    EXPECT_EQ(os.printer.size(), 5000u * 6u);
  }
}

// The window sleeps in a poll that follows no work, so output that shows
// nowhere on the screen must reach the backend as work; a poll alone is not.
TEST_F(ConsoleTest, PrinterAndFileOutputCountAsWorkForTheIdleWait) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"printer text", [&] { console.PrinterText("x"); }},
      {"printer line end", [&] { console.PrinterNewline(); }},
      {"file field", [&] { console.writer().WriteTextField("x"); }},
  };
  // The file field case needs an open file, since asking for the writer without one throws. The
  // cases are only called later, so they may be built before the open.
  console.OpenForOutput("OUT.DAT");
  for (const auto& [name, output] : cases) {
    backend.workNoted = 0;
    console.PollKey();
    EXPECT_EQ(backend.workNoted, 0) << name;
    output();
    EXPECT_GT(backend.workNoted, 0) << name;
  }
}

// An idle window sleeps until the moment a poll names, so a poll names the
// first moment anything is due without a key: what its loop says it waits
// for, the tick handler and held printer bytes.
TEST_F(ConsoleTest, APollNamesTheFirstMomentSomethingIsDueWithoutAKey) {
  const auto now = [&] { return ClockValueOf(backend.Now()); };
  console.PollKey();
  EXPECT_EQ(backend.lastWakeAt, -kNoWake) << "a loop that says nothing: the next tick";
  console.PollKey(KeyWait::KeysOnly());
  EXPECT_EQ(backend.lastWakeAt, kNoWake);

  console.SetTickHandler(1, [] {});
  console.TickOn();
  const double tickedOn = now();
  backend.AdvanceSeconds(0.5);
  console.PrinterText("x");
  const double printed = now();
  console.PollKey(KeyWait::KeysOnly());
  EXPECT_DOUBLE_EQ(backend.lastWakeAt, tickedOn + 1) << "the tick handler, before the printer";
  console.TickOff();
  console.PollKey(KeyWait::KeysOnly());
  EXPECT_DOUBLE_EQ(backend.lastWakeAt, printed + 1) << "held printer bytes";
  console.FlushPrinter();

  // The whole line is one operation: nothing is due inside it.
  console.TickOn();
  backend.Keys({"\r"});
  console.InputLine("");
  EXPECT_EQ(backend.lastWakeAt, kNoWake) << "reading a line";
  console.TickOff();

  struct After {
    const char* what;
    double since, secondsNow, seconds, fromNow;
  };
  const std::array<After, 3> kAfter{{
      {"half-way", 100, 100.5, 2, 1.5},
      {"across midnight", 86399, 0.5, 3, 1.5},
      {"overdue: a moment shown already", 100, 103, 2, -1},
  }};
  for (const After& a : kAfter) {
    backend.ticks = 0;
    backend.clock.secondsSinceMidnight = a.secondsNow;
    console.PollKey(KeyWait::SecondsAfter(a.since, a.seconds));
    backend.ticks = 0;
    EXPECT_DOUBLE_EQ(backend.lastWakeAt, now() + a.fromNow) << a.what;
  }
}

TEST_F(ConsoleTest, TheOpenFileIsReadWholeAndWrittenOnlyAtClose) {
  os.files["IN.DAT"] = "12.5,\"a, b\"\r\n";
  EXPECT_TRUE(console.OpenForInput("IN.DAT", 100));
  EXPECT_FLOAT_EQ(console.ReadNumberField(), 12.5f);
  // The comma inside the quotes belongs to the text and does not separate fields.
  EXPECT_EQ(console.ReadTextField(), "a, b");
  EXPECT_TRUE(console.AtEndOfFile());
  console.CloseFile();

  os.files["OUT.DAT"] = "old";
  console.OpenForOutput("OUT.DAT");
  console.writer().WriteTextField("new");
  console.writer().EndLine();
  // Output stays in memory until the close, so the stored file keeps its old contents up to then.
  EXPECT_EQ(os.files["OUT.DAT"], "old");
  console.CloseFile();
  EXPECT_EQ(os.files["OUT.DAT"], "\"new\"\r\n");
}

TEST_F(ConsoleTest, AFailedSaveReportsItsCodeAndLeavesNoFileOpen) {
  os.files["OUT.DAT"] = "old";
  os.replaceFailure = code::kDiskFull;
  console.OpenForOutput("OUT.DAT");
  console.writer().WriteTextField("new");
  try {
    console.CloseFile();
    FAIL() << "no error";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kDiskFull);
  }
  EXPECT_EQ(os.files["OUT.DAT"], "old");
  // The failed close still gives up the file: the writer is gone and the unsaved text is not kept
  // for another try.
  EXPECT_THROW(console.writer(), FatalError);

  try {
    console.OpenForOutput("");
    FAIL() << "no error";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kBadFileName);
  }
}

TEST_F(ConsoleTest, ListDirectoryPutsFiveNamesToARowThenTheFreeSpace) {
  os.listing = Os::Listing{};
  os.listing->names = {"A.DAT", "B.DAT", "C.DAT", "D.DAT", "E.DAT", "AVERYLONGFILENAME.DAT"};
  os.listing->freeBytes = 123456;
  console.ClearScreen();
  console.ListDirectory();
  // Names take 16 columns each, so five fill the 80-column row and the sixth starts the next one
  // without a blank row between.
  EXPECT_EQ(Row(1), "A.DAT           B.DAT           C.DAT           D.DAT           E.DAT");
  // A long name is cut to 15 characters, which keeps one blank before the next column.
  EXPECT_EQ(Row(2), "AVERYLONGFILENA");
  EXPECT_EQ(Row(3), "123456 Bytes free");
}

}  // namespace
}  // namespace korvelin::platform
