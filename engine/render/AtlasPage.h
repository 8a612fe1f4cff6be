#pragma once
// One texture that many sprites share, so sprites of one page draw in one batch. Pictures are
// packed in shelves with a transparent gap; only the part of the texture that changed since the
// last frame is uploaded again.
#include <SDL.h>

#include <optional>

#include "engine/render/Image.h"
#include "engine/render/SdlHandles.h"

namespace tumble {

class AtlasPage {
 public:
  explicit AtlasPage(int size) : pixels_(size, size) {}
  AtlasPage(const AtlasPage&) = delete;
  AtlasPage& operator=(const AtlasPage&) = delete;

  /// Copies `img` into a free place and returns where, or none when the page is full.
  std::optional<SDL_Rect> insert(const Image& img);
  int size() const { return pixels_.width; }
  const Image& pixels() const { return pixels_; }
  /// The texture for `renderer`, created or refreshed as needed; null if SDL refuses.
  SDL_Texture* texture(SDL_Renderer* renderer);
  /// Frees the texture (before its renderer goes).
  void releaseTexture() {
    texture_.reset();
    owner_ = nullptr;
  }

 private:
  static constexpr int kGap = 2;
  Image pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  TextureHandle texture_;
  SDL_Renderer* owner_ = nullptr;
  std::optional<SDL_Rect> dirty_;  // changed since the last upload
};

}  // namespace tumble
