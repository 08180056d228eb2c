/*
 * Starts and stops SDL video, and makes sure that a signal to end takes effect even when the
 * program is too busy to notice it. Opening checks the environment first and then the driver SDL
 * really chose, and reports failure on standard error. The signal handler passes the signal on to
 * the handler it replaced, then sends a byte through a pipe to a detached thread. That thread
 * waits out the grace period and ends the process if it is still running.
 */
#include "platform/sdl/WindowSession.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace korvelin::platform {

namespace {

constexpr auto kSignalGrace = std::chrono::milliseconds(900);
int signalPipe[2] = {-1, -1};
struct sigaction previousAction[2];
constexpr int kWatchedSignals[2] = {SIGTERM, SIGINT};

// Limits its own work to write and restores errno, because it can interrupt the program anywhere.
void OnTerminationSignal(int signal) {
  const int saved = errno;
  for (int i = 0; i < 2; ++i) {
    const struct sigaction& previous = previousAction[i];
    // Only a plain one-argument handler can be chained; the default and ignore markers are not
    // callable.
    if (kWatchedSignals[i] == signal && !(previous.sa_flags & SA_SIGINFO) &&
        previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
    }
  }
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

bool OpenWindowDisplay() {
  SDL_SetMainReady();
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
  // The driver name can be null, which a std::string must not be built from.
  const std::string used = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!explicitDriver && used != "x11" && used != "wayland") {
    std::cerr << "korvelin: no display is available (cannot reach the display"
              << (x11 && *x11 ? std::string(" ") + x11 : std::string()) << ");"
              << " use korvelin-script to run without a window\n";
    // SDL_Init has succeeded by now, so it is undone before reporting failure.
    SDL_Quit();
    return false;
  }
  return true;
}

void CloseWindowDisplay() { SDL_Quit(); }

void WatchTerminationSignals() {
  // The pipe must exist before the handlers, which write to it; if it cannot be made, the earlier
  // handlers remain.
  if (::pipe(signalPipe) != 0) return;
  std::thread([] {
    char byte = 0;
    while (::read(signalPipe[0], &byte, 1) != 1) {
      if (errno != EINTR) return;
    }
    // An orderly end within this time finishes the process first, and the lines below never run.
    // Otherwise the status is 128 plus the signal, 143 for SIGTERM.
    std::this_thread::sleep_for(kSignalGrace);
    static constexpr char kNote[] = "korvelin: still busy after the signal to end; ending at once\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
    ::_exit(128 + byte);
  }).detach();
  for (int i = 0; i < 2; ++i) {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(kWatchedSignals[i], &action, &previousAction[i]);
  }
}

}  // namespace korvelin::platform
