#pragma once
// A named picture: a rectangle of an atlas page, with its pixels-per-unit, pivot and the borders
// a sliced sprite keeps unstretched. Shared by everything that shows it; owned by the library.
// A picture drawn from shapes is drawn, and packed into a page, the first time its pixels or its
// place in a page are needed: a game that draws nothing (headless play) never draws it.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

/// The atlas pages the sprites of one library share; a picture is packed into the first with room.
class SpritePages {
 public:
  /// Copies `image` into a page, making one when none has room; the page and where.
  std::pair<std::shared_ptr<AtlasPage>, SDL_Rect> place(const Image& image);
  size_t count() const { return pages_.size(); }
  void releaseTextures();
  /// The frame is drawn: textures left behind by pages that grew are freed.
  void endFrame();

 private:
  // A page costs its pixels twice, here and in the graphics driver, so it starts small and grows
  // with what is drawn: a session's shapes fill a page of 512 or so; every shape of the game
  // fills about a fifth of the largest page.
  static constexpr int kFirstPageSize = 256;
  static constexpr int kPageSize = 1024;
  std::vector<std::shared_ptr<AtlasPage>> pages_;
};

class Sprite {
 public:
  /// A picture already drawn, packed into `pages` at once.
  Sprite(std::string name, const Image& image, SpriteOptions options, const std::shared_ptr<SpritePages>& pages);
  /// A picture of `width` × `height` pixels that `draw` makes when it is first needed.
  Sprite(std::string name, int width, int height, std::function<Image()> draw, SpriteOptions options,
         std::shared_ptr<SpritePages> pages);

  std::string name;
  SpriteOptions options;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Size in world units.
  Vec2 worldSize() const { return {width_ / options.pixelsPerUnit, height_ / options.pixelsPerUnit}; }
  /// Whether the picture has been drawn (and packed) yet.
  bool drawn() const { return page_ != nullptr; }
  /// The page holding the picture, and where in it (pixels, y down).
  AtlasPage& page() const;
  const SDL_Rect& rect() const;
  /// Shows only the part `r` of where the picture lies in its page.
  void narrowTo(const SDL_Rect& r);
  /// Every pixel is opaque white: drawn, it shows its tint alone.
  bool plain() const;
  /// Every pixel inside the borders (all of them, without borders) is opaque.
  bool opaqueInside() const;
  /// Texture coordinate of a point given as 0..1 of the picture from its bottom-left.
  Vec2 uv(float u, float v) const {
    const SDL_Rect& r = rect();
    float s = static_cast<float>(page_->size());
    return {(r.x + u * r.w) / s, (r.y + (1 - v) * r.h) / s};
  }
  SDL_Texture* texture(SDL_Renderer* r) const { return page().texture(r); }

 private:
  void draw() const;
  int width_, height_;
  mutable std::function<Image()> draw_;
  std::shared_ptr<SpritePages> pages_;
  mutable std::shared_ptr<AtlasPage> page_;
  mutable SDL_Rect rect_{};
  mutable bool plain_ = false;
  mutable bool opaqueInside_ = false;
  void look(const Image& image) const;
};

}  // namespace tumble
