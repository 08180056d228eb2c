#include "platform/sdl/WindowSession.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Os.h"

namespace korvelin::platform {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// After a signal to end, the run ends the way a window close ends it. The
// watchdog ends the process itself only when that cannot come: when the
// program's own thread keeps computing for this long without reaching an
// operation that sees the close ...
constexpr auto kComputingGrace = std::chrono::milliseconds(900);
// ... or when it has not ended for this long in any case. Waiting on a
// device costs no computing time, so this must cover the longest wait the
// way out can hold: a stalled printer batch, the flush and the wait for the
// print command of the printout still open (each up to the printer's
// time-out), and a SAVE into a slow device.
constexpr auto kWaitingGrace = std::chrono::duration<double>(3 * kPrinterTimeoutSeconds);
constexpr auto kWatchStep = std::chrono::milliseconds(20);

int signalPipe[2] = {-1, -1};
clockid_t mainThreadClock{};  // the computing time of the program's own thread

// The close event is pushed by the watchdog thread; SDL's event queue is
// thread-safe, but it must still be there.
std::mutex sdlMutex;
bool sdlOpen = false;

// All a handler may do: tell the watchdog thread.
void OnEndingSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

std::chrono::nanoseconds MainThreadComputingTime() {
  timespec t{};
  if (::clock_gettime(mainThreadClock, &t) != 0) return {};
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// The close event, exactly what the window manager's close button sends:
// the program ends through the same path, from whatever screen it is on.
void PostWindowClose() {
  const std::lock_guard<std::mutex> lock(sdlMutex);
  if (!sdlOpen) return;
  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
}

void WatchForEndingSignal() {
  char byte = 0;
  while (::read(signalPipe[0], &byte, 1) != 1) {
    if (errno != EINTR) return;
  }
  PostWindowClose();
  const auto computedBefore = MainThreadComputingTime();
  const auto waitEnds = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(kWaitingGrace);
  while (MainThreadComputingTime() - computedBefore < kComputingGrace &&
         std::chrono::steady_clock::now() < waitEnds) {
    std::this_thread::sleep_for(kWatchStep);
  }
  // Nothing the program started may outlive it.
  KillPrinterCommandNow();
  static constexpr char kNote[] = "korvelin: still busy after the signal to end; ending at once\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
  ::_exit(128 + byte);
}

}  // namespace

bool OpenWindowDisplay() {
  SDL_SetMainReady();
  // SDL would turn SIGTERM and SIGINT into a close by itself, but not SIGHUP,
  // and its handler puts itself back over any other; all three are this
  // program's own (WatchTerminationSignals).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without a desktop session SDL would fall back to drivers that show
  // nothing (or take over the console); say so instead, unless a driver
  // was asked for explicitly.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool explicitDriver = driver && *driver;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!explicitDriver && !(x11 && *x11) && !(wayland && *wayland)) {
    std::cerr << "korvelin: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set);"
                 " use korvelin-script to run without a window\n";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "korvelin: no display is available (" << SDL_GetError()
              << "); use korvelin-script to run without a window\n";
    return false;
  }
  const std::string used = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!explicitDriver && used != "x11" && used != "wayland") {
    std::cerr << "korvelin: no display is available (cannot reach the display"
              << (x11 && *x11 ? std::string(" ") + x11 : std::string()) << ");"
              << " use korvelin-script to run without a window\n";
    SDL_Quit();
    return false;
  }
  const std::lock_guard<std::mutex> lock(sdlMutex);
  sdlOpen = true;
  return true;
}

void CloseWindowDisplay() {
  {
    const std::lock_guard<std::mutex> lock(sdlMutex);
    sdlOpen = false;
  }
  SDL_Quit();
}

void WatchTerminationSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC) != 0) return;
  // A burst of signals must never block a handler on a full pipe.
  ::fcntl(signalPipe[1], F_SETFL, ::fcntl(signalPipe[1], F_GETFL) | O_NONBLOCK);
  if (::pthread_getcpuclockid(::pthread_self(), &mainThreadClock) != 0) mainThreadClock = CLOCK_MONOTONIC;
  // The watchdog takes no signal itself, so a handler never runs on it and
  // the program's own thread sees its waits interrupted as before.
  sigset_t ending, previous;
  sigemptyset(&ending);
  for (const int signal : kEndingSignals) sigaddset(&ending, signal);
  ::pthread_sigmask(SIG_BLOCK, &ending, &previous);
  std::thread(WatchForEndingSignal).detach();
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  for (const int signal : kEndingSignals) {
    // A signal ignored from the start stays so: run under nohup, the
    // program outlives its terminal as asked.
    struct sigaction inherited {};
    if (::sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace korvelin::platform
