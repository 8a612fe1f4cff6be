#include "engine/render/VideoStart.h"

#include <SDL.h>

#include <cstdlib>

namespace tumble {

namespace {

bool waylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display && display[0] == '/') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime;
}

}  // namespace

bool startVideo() {
  // A driver chosen by the player (SDL_VIDEODRIVER) or by the program stays as it is.
  if (!waylandReachable() && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace tumble
