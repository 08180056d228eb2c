#include "platform/web/WebBackend.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "platform/Keys.h"
#include "platform/detail/LocalClock.h"
#include "text/CodePage.h"

// The page script (web/page.js) owns the canvas, the key queue and the
// sound; these are its entry points.
EM_JS(int, korvelin_page_take_key, (), { return korvelinPage.takeKey(); });
EM_JS(void, korvelin_page_present, (const void* rgba), {
  korvelinPage.present(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4));
});
EM_JS(void, korvelin_page_screen_text, (const char* text), { korvelinPage.screenText(UTF8ToString(text)); });
EM_JS(void, korvelin_page_state, (int idle), { korvelinPage.setIdle(idle != 0); });
EM_JS(void, korvelin_page_beep, (), { korvelinPage.beep(); });
// The first key asked for ends start-up; the page tells a failure before it
// (one that every load meets again) from one the visitor's keys led to.
EM_JS(void, korvelin_page_started, (), { korvelinPage.started(); });
// Gives the browser up to `ms` milliseconds; a key typed meanwhile ends it.
EM_ASYNC_JS(void, korvelin_page_wait, (int ms), { await korvelinPage.wait(ms); });

namespace korvelin::platform {

namespace {

constexpr double kFrameMs = 16;  // about 60 presents a second at most
// The idle wait grows as in the window (IdlePolls), up to the clock's next
// tick. A key ends it at once,
// so it only bounds how late the program sees the clock move; waking at the
// tick itself shows every tick on time with half the window's wake-ups
// (each costs more in a browser than in a window).
constexpr int kIdleWaitMs = 27;
constexpr int kLongestIdleWaitMs = 56;  // one tick, rounded up
constexpr double kBlinkHalfPeriodMs = 267;  // blinking text at about 2 Hz

// What the page's key queue hands over: -1 for no key, a Unicode code point
// for a typed character (control characters included: Enter, Esc, Ctrl+A),
// kSpecialBase plus the scan-code character for a special key.
constexpr int kSpecialBase = 0x200000;

double NowMs() { return emscripten_get_now(); }

// 0xRRGGBB to the RGBA bytes of a canvas pixel, read as a little-endian word.
constexpr std::uint32_t CanvasColour(std::uint32_t rgb) {
  return 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace

WebBackend::WebBackend(const Font& font) : font_(font) {}

bool WebBackend::BlinkOn() const {
  return static_cast<long long>(NowMs() / kBlinkHalfPeriodMs) % 2 == 0;
}

void WebBackend::TakeKeys() {
  for (int code; (code = korvelin_page_take_key()) >= 0;) {
    if (code >= kSpecialBase) {
      keys_.push_back(keys::SpecialKey(static_cast<char>(code - kSpecialBase)));
    } else if (code < 0x80) {
      keys_.emplace_back(1, static_cast<char>(code));
    } else {
      // A character the code page lacks is no key at all, as in the window.
      const int character = UnicodeToCp437(static_cast<char32_t>(code));
      if (character >= 0) keys_.emplace_back(1, static_cast<char>(character));
    }
  }
}

void WebBackend::Yield(int ms) {
  korvelin_page_wait(ms);
  lastYieldMs_ = NowMs();
  TakeKeys();
}

void WebBackend::Present(const Display& display) {
  const bool blinkOn = BlinkOn();
  display.CopyPixels(indices_.data());
  if (!blinkOn) display.HideBlinkingForegrounds(indices_.data());
  for (std::size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = CanvasColour(kPalette[indices_[i] & 15]);
  // The picture first, then the text rows for the screen reader: the
  // picture is what a first frame waits for.
  korvelin_page_present(rgba_.data());
  textGrid_.clear();
  for (int r = 1; r <= kTextRows; ++r) {
    std::string line;
    for (int c = 1; c <= kTextColumns; ++c) line += static_cast<char>(display.CellAt(r, c).character);
    textGrid_ += Cp437ToUtf8(line);
    textGrid_ += '\n';
  }
  korvelin_page_screen_text(textGrid_.c_str());
  presentedGeneration_ = display.generation();
  presentedBlinkOn_ = blinkOn;
  lastPresentMs_ = NowMs();
}

void WebBackend::Refresh(const Display& display) {
  const double now = NowMs();
  if (now - lastPresentMs_ >= kFrameMs &&
      (display.generation() != presentedGeneration_ ||
       (BlinkOn() != presentedBlinkOn_ && display.AnyBlinkingCell()))) {
    Present(display);
  }
  // A long computation still lets the browser paint and take keys.
  if (now - lastYieldMs_ >= kFrameMs) {
    korvelin_page_state(0);
    Yield(0);
  }
}

// The page keeps its own cap: it wakes at every tick of the clock at the
// latest, which comes before any moment the program names (IdlePolls.h).
std::string WebBackend::PollKey(const Display& display, double /*wakeAt*/) {
  if (!askedForKey_) {
    askedForKey_ = true;
    korvelin_page_started();
  }
  const double start = NowMs();
  TakeKeys();
  const int growth = idlePolls_.Count(workNoted_ || !keys_.empty(), display.generation() != polledGeneration_,
                                      start - lastPollEndMs_);
  workNoted_ = false;
  if (growth != 0) {
    const long long nextTick =
        detail::MsUntilClockShows(-kNoWake, detail::ExactLocalClockValue(std::chrono::system_clock::now()));
    const int wait = growth > 0 && growth < kIdleWaitMs
                         ? growth
                         : static_cast<int>(std::min<long long>(kLongestIdleWaitMs, nextTick));
    Refresh(display);
    // Idle once the picture on the canvas is the current one.
    korvelin_page_state(display.generation() == presentedGeneration_ ? 1 : 0);
    Yield(wait);
  }
  polledGeneration_ = display.generation();
  Refresh(display);
  lastPollEndMs_ = NowMs();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void WebBackend::Delay(int ticks, const Display& display) {
  Refresh(display);
  const double end = NowMs() + ticks / kTicksPerSecond * 1000;
  // Keys typed meanwhile stay queued for the next poll.
  for (;;) {
    const double left = end - NowMs();
    if (left <= 0) break;
    korvelin_page_state(0);
    Yield(static_cast<int>(std::ceil(std::min(left, kFrameMs))));
    Refresh(display);
  }
}

ClockReading WebBackend::Now() { return detail::LocalClockNowInTicks(); }

void WebBackend::Beep() { korvelin_page_beep(); }

void WebBackend::RunShell() {
  // A page has no command interpreter to hand the screen to: say so on a
  // note screen of our own (white lines on black from row 11, column 15)
  // until a key is pressed.
  Display note(font_);
  const std::vector<std::string> lines = {"There is no command shell in a web page.", "",
                                          "Press any key to return to KORVELIN"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t c = 0; c < lines[i].size(); ++c) {
      note.PutCell(11 + 2 * static_cast<int>(i), 15 + static_cast<int>(c),
                   static_cast<unsigned char>(lines[i][c]), 15, 0);
    }
  }
  Present(note);
  keys_.clear();
  while (keys_.empty()) {
    korvelin_page_state(1);
    Yield(kIdleWaitMs);
  }
  keys_.clear();
  presentedGeneration_ = ~0ull;  // the program's own screen again
}

}  // namespace korvelin::platform
