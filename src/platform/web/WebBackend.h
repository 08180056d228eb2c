// The web page backend: the framebuffer drawn into the page's canvas, keys
// from the page's key events (queued by the page script), the browser's
// local clock. The program's own polling loop keeps running; Delay, the
// idle wait and a busy loop every frame yield to the browser with
// an asynchronous wait (the build uses -sASYNCIFY), so the page stays live and
// a menu costs next to nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/Backend.h"
#include "platform/Display.h"
#include "platform/detail/IdlePolls.h"

namespace korvelin::platform {

class WebBackend : public Backend {
 public:
  explicit WebBackend(const Font& font);
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  std::string PollKey(const Display& display, double wakeAt) override;
  void NoteWork() override { workNoted_ = true; }
  void Delay(int ticks, const Display& display) override;
  ClockReading Now() override;
  void Refresh(const Display& display) override;
  void Beep() override;
  void RunShell() override;

 private:
  void Present(const Display& display);
  bool BlinkOn() const;
  // Gives the browser `ms` milliseconds (at least one turn of its event
  // loop), then takes the keys the page queued meanwhile.
  void Yield(int ms);
  void TakeKeys();

  const Font& font_;
  std::deque<std::string> keys_;
  // The picture handed to the canvas: the frame as shown (blink phase
  // applied) as colour indices, then as RGBA bytes, row by row.
  std::array<std::uint8_t, std::size_t{kScreenWidth} * kScreenHeight> indices_{};
  std::array<std::uint32_t, std::size_t{kScreenWidth} * kScreenHeight> rgba_{};
  std::string textGrid_;  // the 25 text lines, UTF-8, for the page's test hook
  std::uint64_t presentedGeneration_ = ~0ull;
  bool presentedBlinkOn_ = true;
  double lastPresentMs_ = -1e9;
  double lastYieldMs_ = 0;
  // what the idle wait of PollKey goes by (as in the window)
  std::uint64_t polledGeneration_ = ~0ull;
  double lastPollEndMs_ = 0;
  detail::IdlePolls idlePolls_;
  bool workNoted_ = false;
  bool askedForKey_ = false;  // start-up is over (told to the page once)
};

}  // namespace korvelin::platform
