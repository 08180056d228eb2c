// The window backend: the framebuffer in an SDL window with the 4:3 shape of
// the original monitor, keys from the keyboard, real time from the system
// clock. Presents only changed frames, at most at display rate, and sleeps
// until something can change the screen when the program spins on its polls
// with nothing to do.
#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Display.h"
#include "platform/ScaledFrame.h"
#include "platform/detail/IdlePolls.h"

namespace korvelin::platform {

// How the window's pixels reach the screen.
enum class WindowRenderer {
  // The default: the program scales the picture itself into the window's own
  // pixels and sends the display only the rows that changed. No GPU, no
  // graphics driver loaded.
  kSurface,
  // SDL's GPU renderer (OpenGL and the like): the changed rows are uploaded
  // and the GPU scales the picture to the window. Loads the graphics driver;
  // falls back to SDL's software renderer where there is no GPU renderer.
  kAccelerated,
};

// The renderer KORVELIN_RENDERER names (surface or accelerated; unset or
// empty: surface). Throws std::runtime_error for any other value.
WindowRenderer WindowRendererFromEnvironment();

class SdlBackend : public Backend {
 public:
  // SDL video must be initialised. Throws std::runtime_error when no window
  // can be made.
  SdlBackend(const Font& font, WindowRenderer renderer);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::string PollKey(const Display& display, double wakeAt) override;
  void NoteWork() override { workNoted_ = true; }
  void Delay(int ticks, const Display& display) override;
  ClockReading Now() override;
  void Refresh(const Display& display) override;
  void Beep() override;
  void RunShell() override;

 private:
  void HandleEvent(const SDL_Event& event, const Display* display);
  void PumpEvents(const Display* display);
  void Present(const Display& display);
  void PresentOnSurface(const Display& display, bool blinkOn);
  void PresentWithRenderer(const Display& display, bool blinkOn);
  bool BlinkOn() const;
  // Milliseconds until the window must draw without the program: a changed
  // frame held back by the frame rate, the next phase of blinking text, the
  // end of the title's note. IdlePolls::kNoBound for none.
  long long MsUntilOwnChange(const Display& display) const;
  void ToggleFullscreen();
  bool WindowManagerRunning() const;
  void SaveScreenshot(const Display& display);
  void WaitForChild(int pid, const Display* note);

  const Font& font_;
  WindowRenderer kind_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // the accelerated renderer
  SDL_Texture* texture_ = nullptr;
  ShownFrame shown_;  // what the window shows, to find the rows that change
  // the window surface as last drawn on (surface renderer)
  FrameScaler scaler_;
  SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  SDL_Surface* staging_ = nullptr;  // 32-bit pixels for a window surface of another depth
  std::array<std::uint32_t, 16> colours_{};
  std::vector<SDL_Rect> changedRects_;
  SDL_AudioDeviceID audio_ = 0;
  bool audioTried_ = false;
  std::deque<std::string> keys_;
  std::uint64_t presentedGeneration_ = ~0ull;
  bool presentedBlinkOn_ = true;
  bool presentDue_ = true;  // window exposed or resized: draw again
  std::uint64_t lastPresentMs_ = 0;
  std::uint64_t lastPumpMs_ = 0;
  std::uint64_t titleNoteUntilMs_ = 0;  // when the screenshot note leaves the title
  // full screen without a window manager: the window covers the display
  bool coveringDisplay_ = false;
  SDL_Rect windowed_{0, 0, 1280, 960};  // where it goes back to
  // what the idle wait of PollKey goes by
  std::uint64_t polledGeneration_ = ~0ull;
  std::chrono::steady_clock::time_point lastPollEnd_{};
  detail::IdlePolls idlePolls_;
  bool workNoted_ = false;
};

}  // namespace korvelin::platform
