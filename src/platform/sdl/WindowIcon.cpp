#include "platform/sdl/WindowIcon.h"

#include <array>
#include <cstdint>

namespace korvelin::platform {

namespace {

#include "platform/sdl/WindowIcon.inc"

}  // namespace

void SetWindowIcon(SDL_Window* window) {
  // SDL wraps the pixels without copying and wants them writable; the
  // surface lives only for this call, SDL_SetWindowIcon copies what it sends.
  auto pixels = kWindowIconPixels;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWindowIconSize, kWindowIconSize, 32,
                                                         kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace korvelin::platform
