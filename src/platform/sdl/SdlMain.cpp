// korvelin: the astronomy tool in its window.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "platform/Console.h"
#include "platform/Display.h"
#include "platform/Error.h"
#include "platform/Os.h"
#include "platform/sdl/SdlBackend.h"
#include "shell/ProgramState.h"
#include "shell/StartUp.h"

namespace {

// Shared by the help text on standard output and the bad-argument message on standard error.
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
               "\n"
               "To run without a window (automation, tests), use korvelin-script.\n";
}

// SDL turns SIGTERM and SIGINT into a window-close event, which ends the run
// at the program's next screen, key or clock operation, with the printer
// output sent on the way out. A computation that reaches none of those for a
// second is ended by a watchdog instead, so that a busy program still stops.
constexpr auto kSignalGrace = std::chrono::milliseconds(900);
// The signal handler writes to end 1 and the watchdog thread reads end 0. Both stay -1 until the
// pipe is made, and the handlers are installed only after that.
int signalPipe[2] = {-1, -1};
// Entry i holds what was installed for kWatchedSignals[i] before, so the two arrays must keep the
// same order.
struct sigaction previousAction[2];
constexpr int kWatchedSignals[2] = {SIGTERM, SIGINT};

// Runs in signal context, possibly in the middle of any library call, so its own work is limited
// to write, and errno is put back for the code it interrupted. The earlier handler is called
// first, then the watchdog is woken.
void OnTerminationSignal(int signal) {
  const int saved = errno;
  for (int i = 0; i < 2; ++i) {
    const struct sigaction& previous = previousAction[i];
    // With SA_SIGINFO set the union holds a three-argument function instead, and SIG_DFL and
    // SIG_IGN are markers, not functions; none of these may be called through sa_handler.
    if (kWatchedSignals[i] == signal && !(previous.sa_flags & SA_SIGINFO) &&
        previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
    }
  }
  // The signal number travels in the byte so that the watchdog can form the usual exit status from
  // it: SIGTERM is 15, giving 143, and SIGINT is 2, giving 130.
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

// After SDL_Init, so that SDL's own handlers are in place to be chained.
void WatchTerminationSignals() {
  // Without a pipe nothing is installed, and the handlers already in place stay in charge.
  if (::pipe(signalPipe) != 0) return;
  // Detached, since it normally blocks in read for the whole run. If main returns within the grace
  // period, the process ends and takes this thread with it.
  std::thread([] {
    char byte = 0;
    while (::read(signalPipe[0], &byte, 1) != 1) {
      if (errno != EINTR) return;
    }
    // The grace period counts from the first signal; bytes from later ones stay unread in the
    // pipe.
    std::this_thread::sleep_for(kSignalGrace);
    // Written with write and followed by _exit, so no stream, destructor or exit handler is
    // involved while the main thread is still computing.
    static constexpr char kNote[] = "korvelin: still busy after the signal to end; ending at once\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
    ::_exit(128 + byte);
  }).detach();
  for (int i = 0; i < 2; ++i) {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets an interrupted read or write resume instead of failing with EINTR in code
    // that does not expect it.
    action.sa_flags = SA_RESTART;
    sigaction(kWatchedSignals[i], &action, &previousAction[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvelin;
  using namespace korvelin::platform;

  if (argc > 1) {
    const std::string arg = argv[1];
    // The option must stand alone: "--help extra" falls through to the error below, which names
    // the first argument, and ends with status 2.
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

  SDL_SetMainReady();
  // Without a desktop session SDL would fall back to drivers that show
  // nothing (or take over the console); say so instead, unless a driver
  // was asked for explicitly.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as unset, here and for the two display variables.
  const bool explicitDriver = driver && *driver;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!explicitDriver && !(x11 && *x11) && !(wayland && *wayland)) {
    std::cerr << "korvelin: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set);"
                 " use korvelin-script to run without a window\n";
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "korvelin: no display is available (" << SDL_GetError()
              << "); use korvelin-script to run without a window\n";
    return 1;
  }
  const std::string used = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A display variable may be set while its server cannot be reached, and SDL may then have
  // settled on another driver. Only a driver asked for by name may be something other than these
  // two.
  if (!explicitDriver && used != "x11" && used != "wayland") {
    std::cerr << "korvelin: no display is available (cannot reach the display"
              << (x11 && *x11 ? std::string(" ") + x11 : std::string()) << ");"
              << " use korvelin-script to run without a window\n";
    SDL_Quit();
    return 1;
  }

  WatchTerminationSignals();
  int status = 0;
  // The block also bounds lifetimes: state, console, backend and font are destroyed in that order
  // at its end, so the window goes before SDL_Quit.
  try {
    const auto font = std::make_unique<Font>(Font::Load(Font::DefaultDirectory()));
    SdlBackend backend(*font);
    PosixOs os;
    Console console(*font, backend, os);
    auto state = std::make_unique<ProgramState>(console);
    // Catches an exit raised by the running program while its objects still exist; the outer
    // handler takes one raised while they are being built.
    try {
      StartUp(*state);
    } catch (const ProgramExit& e) {
      status = e.status;
    }
  } catch (const ProgramExit& e) {
    status = e.status;
  } catch (const FatalError& e) {
    std::cerr << "korvelin: " << e.what() << '\n';
    status = 3;
  } catch (const KorvelinError& e) {
    std::cerr << "korvelin: unhandled error " << e.code() << " (" << e.what() << ")\n";
    status = 3;
  } catch (const std::exception& e) {
    std::cerr << "korvelin: " << e.what() << '\n';
    status = 3;
  }
  SDL_Quit();
  return status;
}
