// The window backend: the framebuffer in an SDL window with the 4:3 shape of
// the original monitor, keys from the keyboard, real time from the system
// clock. Presents only changed frames, at most at display rate, and sleeps
// briefly when the program spins on its polls with nothing to do.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/Backend.h"
#include "platform/Display.h"

namespace korvelin::platform {

class SdlBackend : public Backend {
 public:
  // SDL video must be initialised. Throws std::runtime_error when no window
  // can be made.
  explicit SdlBackend(const Font& font);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::string PollKey(const Display& display) override;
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
  bool BlinkOn() const;
  void ToggleFullscreen();
  bool WindowManagerRunning() const;
  void SaveScreenshot(const Display& display);
  void WaitForChild(int pid, const Display* note);

  const Font& font_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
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
  int idlePolls_ = 0;
  bool workNoted_ = false;
};

}  // namespace korvelin::platform
