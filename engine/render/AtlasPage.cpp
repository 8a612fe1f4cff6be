/*
 * Packs pictures shelf by shelf into an image in memory and mirrors it to an SDL texture on
 * demand. Inserting only writes pixels and widens one dirty rectangle, which the next texture
 * request uploads. Growing clears the texture's owner, so that request builds a larger texture.
 */
#include "engine/render/AtlasPage.h"

#include "engine/core/Log.h"

namespace tumble {

std::optional<SDL_Rect> AtlasPage::insert(const Image& img) {
  std::optional<SDL_Rect> at = fit(img);
  while (!at && pixels_.width < limit_) {
    grow();
    at = fit(img);
  }
  if (!at) return std::nullopt;
  pixels_.blit(img, at->x, at->y);
  if (dirty_)
    SDL_UnionRect(&*dirty_, &*at, &*dirty_);
  else
    dirty_ = at;
  return at;
}

// Shelf state changes only on success, so a failed try can be repeated after growth. On a 64-pixel
// page, 30-wide pictures take 32 each: two fill a shelf, the third opens another.
std::optional<SDL_Rect> AtlasPage::fit(const Image& img) {
  int size = pixels_.width;
  if (img.width + kGap > size || img.height + kGap > size) return std::nullopt;
  int x = shelfX_, y = shelfY_, height = shelfHeight_;
  if (x + img.width + kGap > size) {
    x = 0;
    y += height;
    height = 0;
  }
  if (y + img.height + kGap > size) return std::nullopt;
  shelfX_ = x + img.width + kGap;
  shelfY_ = y;
  shelfHeight_ = std::max(height, img.height + kGap);
  // Half the gap on each side keeps linear filtering from reading a neighbour's pixels.
  return SDL_Rect{x + kGap / 2, y + kGap / 2, img.width, img.height};
}

void AtlasPage::grow() {
  // Pictures keep their place; the open shelf only gets longer.
  Image larger(std::min(limit_, pixels_.width * 2), std::min(limit_, pixels_.height * 2));
  larger.blit(pixels_, 0, 0);
  pixels_ = std::move(larger);
  // Vertices of this frame may still point into the texture of the old size.
  if (texture_) retired_.push_back(std::move(texture_));
  owner_ = nullptr;
}

SDL_Texture* AtlasPage::texture(SDL_Renderer* renderer) {
  if (owner_ != renderer) {
    texture_.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels_.width, pixels_.height));
    if (!texture_) {
      logLine(std::string("cannot create a sprite texture: ") + SDL_GetError());
      owner_ = nullptr;
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    owner_ = renderer;
    // A new texture starts with undefined content, so the whole page replaces any smaller pending
    // rectangle.
    dirty_ = SDL_Rect{0, 0, pixels_.width, pixels_.height};
  }
  if (dirty_) {
    SDL_UpdateTexture(texture_.get(), &*dirty_, pixels_.pixel(dirty_->x, dirty_->y), pixels_.width * 4);
    dirty_.reset();
  }
  return texture_.get();
}

}  // namespace tumble
