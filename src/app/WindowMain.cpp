// korvelin: the astronomy tool in its window.
// main is this program's own, not SDL's wrapper.
#define SDL_MAIN_HANDLED

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/ProgramRun.h"
#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/Os.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/WindowSession.h"
#include "state/ProgramState.h"

namespace {

// Kept apart from the long help because the unexpected-argument error prints just this line, on
// standard error.
constexpr const char* kUsage = "Usage: korvelin [--help | --version]\n";

void PrintHelp() {
  std::cout << kUsage
            << "An interactive astronomy tool: sky charts, planet, Sun and Moon positions,\n"
               "eclipses and an object catalogue, on a 640 x 350 screen in a window.\n"
               "\n"
               "Keys: arrows, Enter, Esc and F1-F10 drive the menus; F11 switches full screen;\n"
               "F12 saves a screenshot as korvelin-YYYYMMDD-HHMMSS.png in the current directory\n"
               "(the window title shows its full name for a few seconds).\n"
               "Catalogue and help files are looked for in the current directory first, then\n"
               "in the program's data folder.\n"
               "\n"
               "Environment:\n"
               "  KORVELIN_PRINTER   printer output: a file to append to, or |command to pipe\n"
               "                     to (default: the file LPT1.PRN in the current directory)\n"
               "  KORVELIN_FONT_DIR  folder of the console fonts (default /usr/share/consolefonts)\n"
               "  KORVELIN_RENDERER  how the window is drawn: surface (default; scaled by the\n"
               "                     program, no GPU used) or accelerated (scaled by the GPU;\n"
               "                     for very large full screens on a machine with a GPU)\n"
               "\n"
               "To run without a window (automation, tests), use korvelin-script.\n";
}

}  // namespace

// Returns 2 for a bad argument or renderer setting and 1 when the display cannot be opened; after
// that the status comes from ExitStatusOf.
int main(int argc, char** argv) {
  using namespace korvelin;
  using namespace korvelin::platform;

  if (argc > 1) {
    const std::string arg = argv[1];
    // The options count only when they stand alone. With "--help extra", argc is 3, both tests
    // fail, and the error below names '--help', the first argument.
    if (argc == 2 && (arg == "--help" || arg == "-h")) {
      PrintHelp();
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::cout << "korvelin " KORVELIN_VERSION "\n";
      return 0;
    }
    std::cerr << "korvelin: unexpected argument '" << arg << "'\n"
              << kUsage << "Try 'korvelin --help' for more information.\n";
    return 2;
  }

  // The setting is read before the display is opened, so a rejected value can return at once with
  // nothing to close.
  WindowRenderer renderer = WindowRenderer::kSurface;
  try {
    renderer = WindowRendererFromEnvironment();
  } catch (const std::runtime_error& e) {
    std::cerr << "korvelin: " << e.what() << '\n';
    return 2;
  }
  // From here on there must be no early return: CloseWindowDisplay at the end pairs with this
  // successful open.
  if (!OpenWindowDisplay()) return 1;
  WatchTerminationSignals();
  std::string message;
  // Everything that uses the window lives inside this callback, so it is destroyed before
  // CloseWindowDisplay runs below.
  const int status = ExitStatusOf(
      [renderer] {
        // The order of these locals matters: the backend is built on the font, the console on
        // font, backend and os, and the state on the console. Destruction runs in reverse, so each
        // is gone before what it was built on.
        const auto font = std::make_unique<Font>(Font::Load(Font::DefaultDirectory()));
        SdlBackend backend(*font, renderer);
        PosixOs os;
        Console console(*font, backend, os);
        auto state = std::make_unique<ProgramState>(console);
        return RunUntilExit(*state);
      },
      message);
  // ExitStatusOf fills the message through its reference argument; an empty one means there is
  // nothing to report.
  if (!message.empty()) std::cerr << "korvelin: " << message << '\n';
  CloseWindowDisplay();
  return status;
}
