#pragma once
// A PNG the executable saved, read back for the screenshot tests: pixels by position and counts of
// the pixels in a rectangle that pass a test.
#include <SDL_image.h>

#include <filesystem>

namespace tumble::test {

struct Picture {
  SDL_Surface* surface = nullptr;
  explicit Picture(const std::filesystem::path& png) {
    if (SDL_Surface* raw = IMG_Load(png.string().c_str())) {
      surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() {
    if (surface) SDL_FreeSurface(surface);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  Picture(Picture&& o) noexcept : surface(o.surface) { o.surface = nullptr; }

  SDL_Color at(int x, int y) const {
    auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  /// Pixels of the rectangle [x0, x1) x [y0, y1) that pass `test`.
  template <class F>
  int count(int x0, int y0, int x1, int y1, F test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
    return n;
  }
};

}  // namespace tumble::test
