/*
 * Packs pictures into one pixel buffer and mirrors it in an SDL texture. `insert` only changes the
 * buffer and widens the dirty rectangle; `texture` uploads that rectangle when the page is next
 * drawn.
 */
#include "engine/render/AtlasPage.h"

#include "engine/core/Log.h"

namespace tumble {

std::optional<SDL_Rect> AtlasPage::insert(const Image& img) {
  int size = pixels_.width;
  if (img.width + kGap > size || img.height + kGap > size) return std::nullopt;
  // With a page of 256, pictures 100 wide take 102 each: two fill 204, and the third starts a new
  // shelf. Earlier shelves are not revisited.
  if (shelfX_ + img.width + kGap > size) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (shelfY_ + img.height + kGap > size) return std::nullopt;
  SDL_Rect at{shelfX_ + kGap / 2, shelfY_ + kGap / 2, img.width, img.height};
  pixels_.blit(img, at.x, at.y);
  shelfX_ += img.width + kGap;
  shelfHeight_ = std::max(shelfHeight_, img.height + kGap);
  if (dirty_)
    SDL_UnionRect(&*dirty_, &at, &*dirty_);
  else
    dirty_ = at;
  return at;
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
    // A new texture has undefined content, so the whole page must be uploaded.
    dirty_ = SDL_Rect{0, 0, pixels_.width, pixels_.height};
  }
  if (dirty_) {
    // The pitch is that of a full page row, four bytes per pixel, even when the rectangle is
    // narrower.
    SDL_UpdateTexture(texture_.get(), &*dirty_, pixels_.pixel(dirty_->x, dirty_->y), pixels_.width * 4);
    dirty_.reset();
  }
  return texture_.get();
}

}  // namespace tumble
