#include "platform/sdl/SdlBackend.h"

#include <dlfcn.h>
#include <link.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Keys.h"
#include "platform/Png.h"
#include "platform/detail/LocalClock.h"
#include "platform/script/Cp437.h"
#include "platform/sdl/WindowIcon.h"
#include "text/Error.h"

// Last: the X headers it brings define macros such as None and Success.
#include <SDL_syswm.h>

namespace korvelin::platform {

namespace {

constexpr std::uint64_t kFrameMs = 16;       // about 60 presents a second at most
// An idle poll sleeps until a key or a window event, or until the moment the
// program names (IdlePolls.h), or until the window must draw by itself
// (MsUntilOwnChange): at a menu it sleeps until a key, in the plot window it
// wakes once a second for its clock display, within a millisecond of the
// tick the clock display changes at. A moment further off than this is
// waited for in steps, so no setting of the wall clock can make one wait
// last for ever.
constexpr long long kLongestTimedWaitMs = 3600LL * 1000;
constexpr std::uint64_t kBlinkHalfPeriodMs = 267;  // blinking text at about 2 Hz
constexpr std::uint64_t kTitleNoteMs = 4000;  // how long the title tells where a screenshot went
constexpr const char* kTitle = "KORVELIN";
// Smaller than this the 4:3 picture would drop pixel rows or columns.
constexpr int kMinWindowWidth = (kScreenHeight * 4 + 2) / 3, kMinWindowHeight = kScreenHeight;

// The key text of a key that produces no typed text, or "" for none.
std::string KeyTextFor(const SDL_Keysym& key) {
  const bool numLock = (key.mod & KMOD_NUM) != 0;
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return std::string(keys::kEnterKey);
    case SDLK_ESCAPE:
      return std::string(keys::kEscKey);
    case SDLK_BACKSPACE:
      return std::string(keys::kBackspaceKey);
    case SDLK_TAB:
      return std::string(keys::kTabKey);
    case SDLK_UP:
      return keys::SpecialKey(keys::kUpScan);
    case SDLK_DOWN:
      return keys::SpecialKey(keys::kDownScan);
    case SDLK_LEFT:
      return keys::SpecialKey(keys::kLeftScan);
    case SDLK_RIGHT:
      return keys::SpecialKey(keys::kRightScan);
    case SDLK_PAGEUP:
      return keys::SpecialKey(keys::kPageUpScan);
    case SDLK_PAGEDOWN:
      return keys::SpecialKey(keys::kPageDownScan);
    case SDLK_HOME:
      return keys::SpecialKey(keys::kHomeScan);
    case SDLK_END:
      return keys::SpecialKey(keys::kEndScan);
    case SDLK_INSERT:
      return keys::SpecialKey(keys::kInsertScan);
    case SDLK_DELETE:
      return keys::SpecialKey(keys::kDeleteScan);
    default:
      break;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) return keys::FunctionKey(1 + (key.sym - SDLK_F1));
  // Without Num Lock the keypad is a second set of cursor keys; with it the
  // digits arrive as typed text.
  if (!numLock) {
    switch (key.sym) {
      case SDLK_KP_8:
        return keys::SpecialKey(keys::kUpScan);
      case SDLK_KP_2:
        return keys::SpecialKey(keys::kDownScan);
      case SDLK_KP_4:
        return keys::SpecialKey(keys::kLeftScan);
      case SDLK_KP_6:
        return keys::SpecialKey(keys::kRightScan);
      case SDLK_KP_9:
        return keys::SpecialKey(keys::kPageUpScan);
      case SDLK_KP_3:
        return keys::SpecialKey(keys::kPageDownScan);
      case SDLK_KP_7:
        return keys::SpecialKey(keys::kHomeScan);
      case SDLK_KP_1:
        return keys::SpecialKey(keys::kEndScan);
      case SDLK_KP_0:
        return keys::SpecialKey(keys::kInsertScan);
      case SDLK_KP_PERIOD:
        return keys::SpecialKey(keys::kDeleteScan);
      default:
        break;
    }
  }
  return {};
}

// The leak report of a sanitizer build runs at exit and can name a library
// only while it is mapped, but the graphics driver is unloaded when the
// window closes: its allocations would show as an unknown module that no
// suppression can match. So such a build keeps every library loaded so far
// mapped to the end of the run.
void KeepLibrariesForLeakReport() {
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) -> int {
        // The handle is never closed: keeping the library is the point.
        if (info->dlpi_name && *info->dlpi_name &&
            ::dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) == nullptr) {
          ::dlerror();  // not loaded after all: nothing to keep
        }
        return 0;
      },
      nullptr);
#endif
}

// The sound library prints its complaints on the terminal when a machine has
// no sound device; a beep there is silent, and the complaints only alarm.
// It is loaded (the same copy SDL loads later) just to be told to be quiet.
void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibrary() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* library = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return;
  using SetHandler = int (*)(ErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(library, "snd_lib_error_set_handler"))) {
    set(IgnoreSoundLibraryError);
  }
  // Kept loaded for the life of the process, so the setting stays.
}

// Waits for the next event up to `ms` milliseconds (IdlePolls::kNoBound: for
// as long as it takes); true with an event.
bool WaitForEvent(SDL_Event& event, long long ms) {
  if (ms == detail::IdlePolls::kNoBound) return SDL_WaitEvent(&event) != 0;
  return SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(ms, 0LL, kLongestTimedWaitMs))) != 0;
}

std::string ShellPath() {
  const char* shell = std::getenv("SHELL");
  return shell && *shell ? shell : "/bin/sh";
}

}  // namespace

WindowRenderer WindowRendererFromEnvironment() {
  const char* value = std::getenv("KORVELIN_RENDERER");
  const std::string name = value ? value : "";
  if (name.empty() || name == "surface") return WindowRenderer::kSurface;
  if (name == "accelerated") return WindowRenderer::kAccelerated;
  throw std::runtime_error("KORVELIN_RENDERER is '" + name + "'; it can be surface (the default) or accelerated");
}

SdlBackend::SdlBackend(const Font& font, WindowRenderer renderer) : font_(font), kind_(renderer) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // crisp pixels
  // A window surface in the window's own memory, sent to the X server as it
  // is. Left to itself SDL would emulate it with a GPU renderer, which loads
  // the graphics driver (under Mesa some 90 MB) to show a 640 x 350 frame
  // that changes once a second. SDL's software renderer, the fallback of the
  // accelerated one, draws on that surface too.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                             960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SetWindowIcon(window_);
  SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  // Where a window has no surface of its own (SDL's Wayland driver), only a
  // GPU renderer can draw in it.
  if (kind_ == WindowRenderer::kSurface && !SDL_GetWindowSurface(window_)) kind_ = WindowRenderer::kAccelerated;
  if (kind_ == WindowRenderer::kAccelerated) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    // The 640 x 350 picture filled a 4:3 tube: stretch it to 4:3, letterboxed.
    SDL_RenderSetLogicalSize(renderer_, 1280, 960);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (!texture_) throw std::runtime_error(std::string("cannot make the screen texture: ") + SDL_GetError());
  }
  SDL_StartTextInput();
  // The program reads neither the mouse nor key releases; left on, each
  // would end an idle wait for nothing.
  for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_KEYUP}) {
    SDL_EventState(type, SDL_IGNORE);
  }
}

SdlBackend::~SdlBackend() {
  KeepLibrariesForLeakReport();
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (staging_) SDL_FreeSurface(staging_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlBackend::BlinkOn() const { return (SDL_GetTicks64() / kBlinkHalfPeriodMs) % 2 == 0; }

long long SdlBackend::MsUntilOwnChange(const Display& display) const {
  const std::uint64_t now = SDL_GetTicks64();
  const bool blinking = display.AnyBlinkingCell();
  long long wait = detail::IdlePolls::kNoBound;
  if (presentDue_ || display.generation() != presentedGeneration_ || (blinking && BlinkOn() != presentedBlinkOn_)) {
    // held back by the frame rate (Refresh)
    wait = now - lastPresentMs_ >= kFrameMs ? 0 : static_cast<long long>(lastPresentMs_ + kFrameMs - now);
  }
  if (blinking) wait = detail::ShorterWait(wait, static_cast<long long>(kBlinkHalfPeriodMs - now % kBlinkHalfPeriodMs));
  if (titleNoteUntilMs_ != 0) {
    wait = detail::ShorterWait(wait, titleNoteUntilMs_ > now ? static_cast<long long>(titleNoteUntilMs_ - now) : 0);
  }
  return wait;
}

void SdlBackend::Present(const Display& display) {
  const bool blinkOn = BlinkOn();
  if (kind_ == WindowRenderer::kSurface) {
    PresentOnSurface(display, blinkOn);
  } else {
    PresentWithRenderer(display, blinkOn);
  }
  presentedGeneration_ = display.generation();
  presentedBlinkOn_ = blinkOn;
  presentDue_ = false;
  lastPresentMs_ = SDL_GetTicks64();
}

// Only the changed rows are scaled and sent; a clock tick is a few cells of
// one text row. After an expose or a resize the whole window is drawn again.
void SdlBackend::PresentOnSurface(const Display& display, bool blinkOn) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const bool whole = presentDue_ || surface != surface_ || surface->w != surfaceWidth_ ||
                     surface->h != surfaceHeight_;
  if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
    if (staging_) SDL_FreeSurface(staging_);
    staging_ = nullptr;
    if (surface->format->BytesPerPixel != 4) {
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      if (!staging_) {
        surface_ = nullptr;  // nothing to draw on: try again next time
        return;
      }
    }
    surface_ = surface;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    scaler_.SetWindow(surface->w, surface->h);
    const SDL_PixelFormat* format = (staging_ ? staging_ : surface)->format;
    for (std::size_t i = 0; i < colours_.size(); ++i) {
      colours_[i] = SDL_MapRGB(format, static_cast<std::uint8_t>(kPalette[i] >> 16),
                               static_cast<std::uint8_t>(kPalette[i] >> 8), static_cast<std::uint8_t>(kPalette[i]));
    }
  }
  SDL_Surface* target = staging_ ? staging_ : surface;
  if (whole) {
    shown_.Forget();
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));  // the letterbox bars
  }
  changedRects_.clear();
  for (const ShownFrame::Band& band : shown_.Update(display, blinkOn)) {
    const PixelRect r = scaler_.Expand(shown_.pixels(), band, colours_, target->pixels, target->pitch);
    if (r.w > 0 && r.h > 0) changedRects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  }
  if (staging_) {
    if (whole) {
      SDL_BlitSurface(staging_, nullptr, surface, nullptr);
    } else {
      for (SDL_Rect r : changedRects_) SDL_BlitSurface(staging_, &r, surface, &r);
    }
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!changedRects_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, changedRects_.data(), static_cast<int>(changedRects_.size()));
  }
}

// The texture keeps the picture: only the rows that changed are uploaded,
// and the renderer composes the whole window from it.
void SdlBackend::PresentWithRenderer(const Display& display, bool blinkOn) {
  const auto& bands = shown_.Update(display, blinkOn);
  if (bands.empty() && !presentDue_) return;
  if (!bands.empty()) {
    ShownFrame::Band all = bands.front();
    for (const ShownFrame::Band& band : bands) {
      all.left = std::min(all.left, band.left);
      all.right = std::max(all.right, band.right);
      all.bottom = band.bottom;
    }
    const SDL_Rect area{all.left, all.top, all.right - all.left, all.bottom - all.top};
    void* raw = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &area, &raw, &pitch) != 0) {
      shown_.Forget();  // try the whole picture next time
      return;
    }
    const std::uint8_t* src = shown_.pixels();
    for (int y = all.top; y < all.bottom; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(raw) +
                                                   static_cast<std::ptrdiff_t>(y - all.top) * pitch);
      const std::uint8_t* in = src + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
      for (int x = all.left; x < all.right; ++x) row[x - all.left] = 0xFF000000u | kPalette[in[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::Refresh(const Display& display) {
  const std::uint64_t now = SDL_GetTicks64();
  if (titleNoteUntilMs_ != 0 && now >= titleNoteUntilMs_) {
    titleNoteUntilMs_ = 0;
    SDL_SetWindowTitle(window_, kTitle);
  }
  if (now - lastPumpMs_ >= kFrameMs) {
    lastPumpMs_ = now;
    PumpEvents(&display);
  }
  if (now - lastPresentMs_ < kFrameMs) return;
  const bool changed = presentDue_ || display.generation() != presentedGeneration_ ||
                       (BlinkOn() != presentedBlinkOn_ && display.AnyBlinkingCell());
  if (changed) Present(display);
}

void SdlBackend::HandleEvent(const SDL_Event& event, const Display* display) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{0};  // closing the window is QUIT
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        presentDue_ = true;
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Without a window manager nothing holds the minimum size.
        const int w = event.window.data1, h = event.window.data2;
        const bool full = coveringDisplay_ ||
                          (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (!full && (w < kMinWindowWidth || h < kMinWindowHeight)) {
          SDL_SetWindowSize(window_, std::max(w, kMinWindowWidth), std::max(h, kMinWindowHeight));
        }
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      if (key.sym == SDLK_F11) {
        ToggleFullscreen();
      } else if (key.sym == SDLK_F12) {
        if (display) SaveScreenshot(*display);
      } else if (std::string text = KeyTextFor(key); !text.empty()) {
        keys_.push_back(std::move(text));
      } else if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z) {
        keys_.emplace_back(1, static_cast<char>(key.sym - SDLK_a + 1));
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (char c : Utf8ToCp437(event.text.text)) keys_.emplace_back(1, c);
      break;
    default:
      break;
  }
}

void SdlBackend::PumpEvents(const Display* display) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, display);
}

std::string SdlBackend::PollKey(const Display& display, double wakeAt) {
  const auto start = std::chrono::steady_clock::now();
  const int growth = idlePolls_.Count(workNoted_ || !keys_.empty(), display.generation() != polledGeneration_,
                                      std::chrono::duration<double, std::milli>(start - lastPollEnd_).count());
  workNoted_ = false;
  lastPumpMs_ = SDL_GetTicks64();
  if (growth != 0) {
    // The wait reads the display's events itself, and ends at once on a key
    // that is already there; an idle poll wakes the process once, and asks
    // the display for its events only as often as the wait must.
    Refresh(display);
    const long long due = detail::ShorterWait(
        detail::MsUntilClockShows(wakeAt, detail::ExactLocalClockValue(std::chrono::system_clock::now())),
        MsUntilOwnChange(display));
    const long long wait = detail::ShorterWait(growth, due);
    SDL_Event event;
    if (WaitForEvent(event, wait)) {
      HandleEvent(event, &display);
      PumpEvents(&display);
    } else if (wait == due && wakeAt > -kNoWake) {
      idlePolls_.WokeForDue();
    }
    lastPumpMs_ = SDL_GetTicks64();
  } else {
    PumpEvents(&display);
  }
  polledGeneration_ = display.generation();
  Refresh(display);
  lastPollEnd_ = std::chrono::steady_clock::now();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void SdlBackend::Delay(int ticks, const Display& display) {
  Refresh(display);
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration<double>(ticks / kTicksPerSecond);
  // Keys typed meanwhile stay queued for the next poll. Only an event or
  // what the window draws by itself wakes the wait before its end.
  for (;;) {
    const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(
                               end - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    SDL_Event event;
    if (WaitForEvent(event, detail::ShorterWait(left, MsUntilOwnChange(display)))) HandleEvent(event, &display);
    Refresh(display);
  }
}

ClockReading SdlBackend::Now() { return detail::LocalClockNowInTicks(); }

void SdlBackend::Beep() {
  if (!audioTried_) {
    audioTried_ = true;
    QuietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{};
      want.freq = 22050;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 1024;
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (audio_) SDL_PauseAudioDevice(audio_, 0);
    }
  }
  if (!audio_) return;  // no sound here: the beep is silent
  // A short 800 Hz square wave, like a PC speaker.
  constexpr int kRate = 22050, kHz = 800;
  std::vector<std::int16_t> samples(kRate / 6);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = ((i * 2 * kHz / kRate) % 2) ? 6000 : -6000;
  }
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, samples.data(), static_cast<std::uint32_t>(samples.size() * sizeof samples[0]));
}

// Full screen is the window manager's to grant; on a bare X server (no
// window manager, as under Xvfb or a kiosk session) nobody would answer the
// request, so the window covers the display itself, without borders.
bool SdlBackend::WindowManagerRunning() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  ::Display* x = info.info.x11.display;
  const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type,
                                        &format, &items, &after, &data) == Success &&
                     items > 0;
  if (data) XFree(data);
  return found;
}

void SdlBackend::ToggleFullscreen() {
  presentDue_ = true;
  if (coveringDisplay_) {
    coveringDisplay_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full || WindowManagerRunning()) {
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  coveringDisplay_ = true;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
}

void SdlBackend::SaveScreenshot(const Display& display) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char name[64];
  std::strftime(name, sizeof name, "korvelin-%Y%m%d-%H%M%S.png", &tm);
  std::error_code ignored;
  const std::string path = (std::filesystem::current_path(ignored) / name).string();
  std::string note;
  try {
    WritePngFile(name, display);
    note = std::string(kTitle) + ": screenshot saved as " + path;
  } catch (const std::exception& e) {
    std::cerr << "korvelin: cannot save " << path << ": " << e.what() << '\n';
    note = std::string(kTitle) + ": cannot save the screenshot " + path + ": " + e.what();
  }
  SDL_SetWindowTitle(window_, note.c_str());
  titleNoteUntilMs_ = SDL_GetTicks64() + kTitleNoteMs;
}

void SdlBackend::WaitForChild(int pid, const Display* note) {
  // The child's end is an event too: a thread of its own waits for it, so
  // the window sleeps until the child ends or the window needs drawing.
  static const Uint32 kChildEnded = [] {
    const Uint32 type = SDL_RegisterEvents(1);
    return type == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : type;
  }();
  std::thread watcher([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    SDL_Event ended{};
    ended.type = kChildEnded;
    SDL_PushEvent(&ended);
  });
  bool closed = false;
  for (;;) {
    // Keep the window alive meanwhile; keys and closing wait for the shell.
    // A close is kept, not dropped: the shell of a closed terminal ends at
    // its hangup, and the program must end after it.
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) continue;
    if (event.type == kChildEnded) break;
    if (event.type == SDL_QUIT) closed = true;
    if (event.type == SDL_WINDOWEVENT && note) {
      presentDue_ = true;
      Present(*note);
    }
  }
  watcher.join();
  if (closed) throw ProgramExit{0};
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  presentDue_ = true;
}

namespace {

// A note screen of our own: white lines on black from row 11, column 15.
void WriteNote(Display& note, const std::vector<std::string>& lines) {
  note.Clear(0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    for (std::size_t c = 0; c < line.size() && 15 + c <= static_cast<std::size_t>(kTextColumns); ++c) {
      note.PutCell(11 + 2 * static_cast<int>(i), 15 + static_cast<int>(c), static_cast<unsigned char>(line[c]),
                   15, 0);
    }
  }
}

}  // namespace

void SdlBackend::RunShell() {
  const std::string shell = ShellPath();
  const bool terminal = ::isatty(STDIN_FILENO) != 0;
  Display note(font_);
  WriteNote(note, {terminal ? "The command interpreter is running in the terminal"
                            : "The command interpreter is running in its own window",
                   "Type exit there to return to KORVELIN"});
  Present(note);
  std::cout.flush();
  std::cerr.flush();
  // The child reports a failed exec through this pipe; it closes unread
  // when the exec succeeds.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) report[0] = report[1] = -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (terminal) {
      ::execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    } else {
      ::execlp("x-terminal-emulator", "x-terminal-emulator", "-e", shell.c_str(),
               static_cast<char*>(nullptr));
    }
    const int failure = errno;
    if (report[1] >= 0) {
      [[maybe_unused]] const ssize_t written = ::write(report[1], &failure, sizeof failure);
    }
    ::_exit(127);
  }
  if (report[1] >= 0) ::close(report[1]);
  bool started = pid > 0;
  if (started && report[0] >= 0) {
    int failure = 0;
    ssize_t got;
    while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    started = got == 0;
  }
  if (report[0] >= 0) ::close(report[0]);
  if (pid > 0) WaitForChild(pid, &note);
  if (started) return;

  // No terminal to run it in: say so, rather than coming straight back.
  if (terminal) {
    WriteNote(note, {"The command interpreter cannot be started:", shell.substr(0, 64), "",
                     "Press any key to return to KORVELIN"});
  } else {
    WriteNote(note, {"SHELL needs a terminal: KORVELIN was not started",
                     "from one, and no terminal window (x-terminal-emulator)", "can be opened.", "",
                     "Press any key to return to KORVELIN"});
  }
  Present(note);
  for (;;) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) continue;
    if (event.type == SDL_QUIT) throw ProgramExit{0};
    if (event.type == SDL_KEYDOWN) break;
    if (event.type == SDL_WINDOWEVENT) {
      presentDue_ = true;
      Present(note);
    }
  }
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  presentDue_ = true;
}

}  // namespace korvelin::platform
