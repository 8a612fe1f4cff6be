#pragma once
// A named picture: a rectangle of an atlas page, with its pixels-per-unit, pivot and the borders
// a sliced sprite keeps unstretched. Shared by everything that shows it; owned by the library.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/AtlasPage.h"

namespace tumble {

/// Unstretched edges of a sliced sprite, in pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct SpriteOptions {
  float pixelsPerUnit = 100;  ///< picture pixels per world unit
  Vec2 pivot{0.5f, 0.5f};     ///< 0..1 of the picture, from its bottom-left
  SpriteBorder border;
};

struct Sprite {
  std::string name;
  std::shared_ptr<AtlasPage> page;
  SDL_Rect rect{};  ///< pixels in the page, y down
  SpriteOptions options;
  /// Every pixel is opaque white: drawn, it shows its tint alone.
  bool plain = false;

  int width() const { return rect.w; }
  int height() const { return rect.h; }
  /// Size in world units.
  Vec2 worldSize() const { return {rect.w / options.pixelsPerUnit, rect.h / options.pixelsPerUnit}; }
  /// Texture coordinate of a point given as 0..1 of the picture from its bottom-left.
  Vec2 uv(float u, float v) const {
    float s = static_cast<float>(page->size());
    return {(rect.x + u * rect.w) / s, (rect.y + (1 - v) * rect.h) / s};
  }
  SDL_Texture* texture(SDL_Renderer* r) const { return page->texture(r); }
};

}  // namespace tumble
