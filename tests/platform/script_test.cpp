/*
 * Tests the script language and the runner that drives a console program from it: first parsing
 * alone, then whole runs in process, then the built binary where KORVELIN_SCRIPT_BIN is defined.
 * In a run the script supplies keys, clock and screen dumps while the program polls the Console,
 * and virtual time moves on with polls and delays. Most programs here loop for ever, so the run
 * has to end from inside a console call once the script is done. The exit status tells the
 * outcomes apart: 0 for a finished script, 1 for an until that timed out, 2 for a script that does
 * not parse, 3 for a program that failed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/script/Cp437.h"
#include "platform/script/ScriptBackend.h"
#include "platform/script/ScriptParser.h"
#include "text/Error.h"

namespace korvelin::platform {
namespace {

struct RunResult {
  int status;
  std::string out, err;
};

// Runs a script against a program in process, catching both streams as strings so that tests can
// look at them after the run.
RunResult RunWith(const std::string& script, const std::function<void(Console&)>& program) {
  std::ostringstream out, err;
  const int status = RunScript(script, program, out, err);
  return {status, out.str(), err.str()};
}

// Characters, not bytes, of a UTF-8 line.
std::size_t Width(const std::string& s) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a three-byte
  // box-drawing character adds 1.
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  // The newline that ends the last line gives no extra empty entry, so a screen of 25 ended lines
  // counts as 25.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A program that shows every key it is given on row 1, as a menu loop would.
void Echo(Console& c) {
  c.ClearScreen();
  std::string typed;
  for (;;) {
    const std::string k = c.PollKey();
    if (k.empty()) continue;
    // An empty text means no key was waiting; a special key is a NUL and a scan code, shown as its
    // number, so F1 appears as <59>.
    typed += k.size() == 2 ? "<" + std::to_string(static_cast<unsigned char>(k[1])) + ">" : k;
    c.Locate(1, 1);
    c.PrintText(typed);
  }
}

TEST(ScriptParse, ErrorsNameTheirLine) {
  // Comments and blank lines count towards the line number, as the second case shows, and a clock
  // command after another command is refused at its own line.
  const std::array<std::pair<std::string, int>, 11> kCases{{
      {"clock 1990-01-01 00:00:00\nscreen\nfrobnicate now\n", 3},
      {"# comment\n\nkeys {F11}\n", 3},
      {"keys {ENTER\n", 1},
      {"keys\n", 1},
      {"screen\nwait soon\n", 2},
      {"wait -1\n", 1},
      {"keys a\nclock 1990-01-01 00:00:00\n", 2},
      {"clock 1990-02-30 00:00:00\n", 1},
      {"clock 1990-01-01 24:00:00\n", 1},
      {"screen now\n", 1},
      {"until\n", 1},
  }};
  for (const auto& [script, line] : kCases) {
    try {
      ParseScript(script);
      ADD_FAILURE() << "accepted: " << script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), line) << script;
    }
  }
  // Whole-script check: nothing runs when a later line is bad.
  bool ran = false;
  const RunResult r = RunWith("screen\nkeys {NOPE}\n", [&](Console&) { ran = true; });
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(ran);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST(ScriptParse, TheClockTakesTheDatesOfTheGregorianCalendar) {
  const std::array<std::pair<const char*, bool>, 9> kCases{{
      {"2000-02-29", true},   // a multiple of 400
      {"2024-02-29", true},
      {"1900-02-29", false},  // a century
      {"2100-02-29", false},
      {"2023-02-29", false},
      {"2023-04-31", false},
      {"2023-12-31", true},
      {"0001-01-01", true},
      {"0000-12-31", false},  // there is no year 0
  }};
  for (const auto& [date, valid] : kCases) {
    const std::string script = std::string("clock ") + date + " 12:00:00\n";
    bool accepted = true;
    try {
      ParseScript(script);
    } catch (const ScriptError&) {
      accepted = false;
    }
    EXPECT_EQ(accepted, valid) << date;
  }
}

TEST(ScriptParse, KeyNamesGiveTheProgramsKeyTexts) {
  // The NUL has to be built with an explicit length, since a string made from a C literal would
  // stop at it and come out empty.
  auto special = [](int scan) { return std::string(1, '\0') + static_cast<char>(scan); };
  const std::vector<std::string> expected{
      "a",          " ",          "\r",         "\x1b",       "\b",         "\t",
      special(59),  special(68),  special(72),  special(80),  special(75),  special(77),
      special(73),  special(81),  special(71),  special(79),  special(82),  special(83),
      "{",          "}"};
  EXPECT_EQ(ParseKeys("a {ENTER}{ESC}{BKSP}{TAB}{F1}{F10}{UP}{DOWN}{LEFT}{RIGHT}{PGUP}{PGDN}"
                      "{HOME}{END}{INS}{DEL}{{}}"),
            expected);
  // Only the first blank after the command word separates; the second one and the two at the end
  // are keys to be typed.
  const Script s = ParseScript("keys  two  \n");
  EXPECT_EQ(s.commands.at(0).keys, (std::vector<std::string>{" ", "t", "w", "o", " ", " "}));
}

TEST(ScriptParse, UntilTakesATrailingNumberAsTimeoutOnlyAfterText) {
  struct Case {
    const char* line;
    const char* text;
    double seconds;
  };
  // In "12 30" the 30 has text before it and becomes the timeout. In "1990" the number is the text
  // itself, and in the last case it is not at the end, so both get the default of 3600 seconds.
  constexpr std::array<Case, 4> kCases{{
      {"until F I L E    N O T    F O U N D 7", "F I L E    N O T    F O U N D", 7},
      {"until 12 30", "12", 30},
      {"until 1990", "1990", 3600},
      {"until PI 3.14 x", "PI 3.14 x", 3600},
  }};
  for (const Case& c : kCases) {
    const ScriptCommand cmd = ParseScript(c.line).commands.at(0);
    EXPECT_EQ(cmd.text, c.text) << c.line;
    EXPECT_EQ(cmd.ticks, SecondsToTicks(c.seconds)) << c.line;
  }
}

TEST(ScriptRun, KeysAreHandedOutOnePerPollAndScreensAre25LinesOf80) {
  // Two keys handed out by one poll would show: Echo would take "ab" for a special key and print
  // <98>. The expected row is 11 characters of echo and 69 blanks, 80 in all.
  const RunResult r = RunWith("keys ab{F1}{UP}\nkeys {{}\nscreen\n", Echo);
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 25u);
  for (const auto& l : lines) EXPECT_EQ(Width(l), 80u);
  EXPECT_EQ(lines[0], "ab<59><72>{" + std::string(69, ' '));
}

TEST(ScriptRun, ScreenPrintsCodePage437AsUtf8) {
  const RunResult r = RunWith("screen\n", [](Console& c) {
    c.ClearScreen();
    c.PrintText("\x01\xb3\xdb\xf8\x7f\xe3");
    for (;;) c.PollKey();
  });
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 25u);
  // substr counts bytes: four characters of three bytes and two of two bytes (the degree sign and
  // pi) make 16.
  EXPECT_EQ(lines[0].substr(0, 16), "☺│█°⌂π");
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\x00')), " ");
  EXPECT_EQ(Utf8ToCp437("Ä°x€"), "\x8e\xf8x");  // no euro sign in the font
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xe9
  // escape.
  EXPECT_EQ(Utf8ToCp437("a\xe9" "b\xc3"), "ab");  // bytes that are no UTF-8 are dropped, one by one
}

TEST(ScriptRun, VirtualClockStartsAtTheScriptClockAndPassesWithPollsAndDelays) {
  auto clockShow = [](Console& c) {
    c.ClearScreen();
    for (;;) {
      c.Locate(1, 1);
      c.PrintText(c.DateText() + " " + c.TimeText());
      c.PollKey();
    }
  };
  // Three seconds after 23:59:58 is 00:00:01 on the next day, so the date, month and year have to
  // roll over too.
  RunResult r = RunWith("clock 1999-12-31 23:59:58\nwait 3\nscreen\n", clockShow);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).at(0).substr(0, 19), "01-01-2000 00:00:01");

  // A message held for five seconds is read at the start of its Delay.
  auto message = [](Console& c) {
    c.ClearScreen();
    c.PrintText("MESSAGE");
    c.Delay(5);
    c.ClearScreen();
    c.PrintText("MENU");
    for (;;) c.PollKey();
  };
  // The first screen has to catch MESSAGE while the program is inside Delay. The 6 seconds given
  // to until outlast the 5 of the delay, so MENU appears before the timeout.
  r = RunWith("clock 1990-01-01 12:00:00\nscreen\nuntil MENU 6\nscreen\n", message);
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0].substr(0, 7), "MESSAGE");
  EXPECT_EQ(lines[25].substr(0, 4), "MENU");
}

TEST(ScriptRun, UntilGivesUpAfterItsVirtualTimeoutWithAScreen) {
  int polls = 0;
  const RunResult r = RunWith("until NEVER 2\nscreen\n", [&](Console& c) {
    c.ClearScreen();
    c.PrintText("SOMETHING ELSE");
    for (;;) {
      c.PollKey();
      ++polls;
    }
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.out).size(), 25u);  // the failing screen, not the later command
  EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err;
  // A poll that finds no key costs about one tick of virtual time, so the number of polls measures
  // the two-second timeout.
  EXPECT_NEAR(polls, 2 * kTicksPerSecond, 2);
}

TEST(ScriptRun, TickHandlerRunsAsVirtualSecondsPass) {
  int ticks = 0;
  const RunResult r = RunWith("clock 1990-01-01 00:00:00\nwait 10\n", [&](Console& c) {
    c.SetTickHandler(1, [&] { ++ticks; });
    c.TickOn();
    for (;;) c.PollKey();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_GE(ticks, 9);
  EXPECT_LE(ticks, 10);
}

TEST(ScriptRun, ExitStatusesOfTheProgram) {
  // ProgramExit is a normal end, whereas FatalError and an error raised by Fail both give status
  // 3.
  EXPECT_EQ(RunWith("keys x\n", [](Console&) { throw ProgramExit{0}; }).status, 0);
  RunResult r = RunWith("", [](Console&) { throw FatalError("catalogue missing"); });
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("catalogue missing"), std::string::npos);
  EXPECT_EQ(RunWith("", [](Console&) { Fail(99); }).status, 3);
  // A program that ends by itself still gets the rest of its script.
  r = RunWith("screen\nquit\n", [](Console& c) { c.PrintText("DONE"); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Lines(r.out).at(0).substr(0, 4), "DONE");
}

// A stream is made when first written to, and only then: a quiet run
// makes neither, a `screen` makes the output and a failure the error
// stream, each once.
TEST(ScriptRun, StreamsAreMadeOnlyWhenWrittenTo) {
  struct Case {
    const char* script;
    bool fails;
    int outputs, errors;
  };
  const Case cases[] = {
      {"wait 1\nquit\n", false, 0, 0},
      {"screen\nscreen\nquit\n", false, 1, 0},
      {"until NEVER 1\n", false, 1, 1},  // the screen it gave up on, then why
      {"quit\n", true, 0, 1},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    int outputs = 0, errors = 0;
    // The callback counts its calls and then hands over the real stream, so a count of 1 after two
    // screens shows that the stream was made once and kept.
    LazyStream lazyOut([&]() -> std::ostream& { return ++outputs, out; });
    LazyStream lazyErr([&]() -> std::ostream& { return ++errors, err; });
    RunScript(c.script, [&](Console& console) {
      if (c.fails) throw FatalError("no catalogue");
      for (;;) console.PollKey();
    }, lazyOut, lazyErr);
    EXPECT_EQ(outputs, c.outputs) << c.script;
    EXPECT_EQ(errors, c.errors) << c.script;
    EXPECT_EQ(out.str().empty(), c.outputs == 0) << c.script;
  }
}

#ifdef KORVELIN_SCRIPT_BIN
RunResult RunBinary(const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("korvelin-script-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // binary starts.
  std::ofstream(dir / "t.kvs") << script;
  // popen gives a pipe for standard output only, so the error stream goes to a file.
  // KORVELIN_SCRIPT_BIN must be a string literal, as it is joined to its neighbours here.
  const std::string cmd = "cd '" + dir.string() + "' && '" KORVELIN_SCRIPT_BIN "' t.kvs 2>err.txt";
  RunResult r{0, {}, {}};
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  // pclose waits for the command to end, so err.txt is complete when it is read below.
  const int status = ::pclose(p);
  // An end by a signal has no exit status and becomes -1, which matches none of the expected
  // values.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(dir / "err.txt");
  r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  fs::remove_all(dir);
  return r;
}

TEST(ScriptBinary, RejectsABadScriptAndDumpsScreens) {
  RunResult r = RunBinary("clock 1990-01-01 00:00:00\nscreen\nfrobnicate now\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());

  r = RunBinary("clock 1990-01-01 00:00:00\nwait 3600\nscreen\nquit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 25u);
  for (const auto& l : lines) EXPECT_EQ(Width(l), 80u);
}
#endif

}  // namespace
}  // namespace korvelin::platform
