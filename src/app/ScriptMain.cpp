// korvelin-script: runs the whole program headless from a script of keys and
// screen dumps, on a virtual clock.
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/Os.h"
#include "platform/script/ScriptBackend.h"
#include "platform/script/ScriptParser.h"
#include "shell/StartUp.h"
#include "state/ProgramState.h"

namespace {

constexpr const char* kUsage =
    "Usage: korvelin-script [SCRIPT]\n"
    "Runs korvelin headless from SCRIPT (or standard input) on a virtual clock.\n"
    "Commands, one per line ('#' starts a comment):\n"
    "  clock YYYY-MM-DD HH:MM:SS   computer clock at start (before the first keys)\n"
    "  keys TEXT                   type keys: characters, {ENTER} {ESC} {BKSP} {TAB}\n"
    "                              {F1}..{F10} {UP} {DOWN} {LEFT} {RIGHT} {PGUP} {PGDN}\n"
    "                              {HOME} {END} {INS} {DEL}, {{} for a brace\n"
    "  screen                      print the 80 x 25 text screen as UTF-8\n"
    "  png FILE | raw FILE         write the 640 x 350 screen as PNG / colour indices\n"
    "  wait SECONDS                let virtual time pass\n"
    "  until TEXT [SECONDS]        wait for TEXT on the screen (default 3600 s)\n"
    "  quit                        end the run\n"
    "Exit status: 0 done, 1 until timed out, 2 script error, 3 program failure.\n"
    "Printer output goes where KORVELIN_PRINTER says (default LPT1.PRN).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace korvelin;
  using namespace korvelin::platform;

  std::string text;
  if (argc > 2) {
    std::cerr << "korvelin-script: too many arguments\n" << kUsage;
    return 2;
  }
  const std::string arg = argc == 2 ? argv[1] : "-";
  if (arg == "--help" || arg == "-h") {
    std::cout << kUsage;
    return 0;
  }
  if (arg == "--version") {
    std::cout << "korvelin-script " KORVELIN_VERSION "\n";
    return 0;
  }
  if (arg == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream in(arg, std::ios::binary);
    if (!in) {
      std::cerr << "korvelin-script: cannot read " << arg << '\n';
      return 2;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A bad script is reported before anything else is looked at.
  try {
    ParseScript(text);
  } catch (const ScriptError& e) {
    std::cerr << "korvelin-script: line " << e.line() << ": " << e.what() << '\n';
    return 2;
  }

  std::unique_ptr<Font> font;
  try {
    font = std::make_unique<Font>(Font::Load(Font::DefaultDirectory()));
  } catch (const std::exception& e) {
    std::cerr << "korvelin-script: " << e.what() << '\n';
    return 3;
  }

  PosixOs os;
  return RunScript(
      text,
      [](Console& console) {
        // The program's records live to the end of the process and are
        // never taken down: their columns are most of its memory, and the
        // system takes that back at exit in one go, where freeing it first
        // would unmap column by column. They hold no file and no output
        // (the console, which does, is closed as usual).
        static ProgramState* state = nullptr;
        state = new ProgramState(console);
        StartUp(*state);
      },
      std::cout, std::cerr, font.get(), &os);
}
