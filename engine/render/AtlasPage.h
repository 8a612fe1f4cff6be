#pragma once
// One texture that many sprites share, so sprites of one page draw in one batch. Pictures are
// packed in shelves with a transparent gap; only the part of the texture that changed since the
// last frame is uploaded again. A page starts small and doubles, up to its limit, when a picture
// does not fit: pictures keep their place, and texture coordinates follow the size (`size`). The
// texture of the smaller size stays alive until `endFrame`, for what the frame drew with it.
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/SdlHandles.h"

namespace tumble {

class AtlasPage {
 public:
  /// A page of `size` pixels square that may grow to `limit`.
  explicit AtlasPage(int size, int limit = 0) : pixels_(size, size), limit_(std::max(size, limit)) {}
  AtlasPage(const AtlasPage&) = delete;
  AtlasPage& operator=(const AtlasPage&) = delete;

  /// Copies `img` into a free place, growing the page if need be, and returns where, or none
  /// when the page is full at its limit.
  std::optional<SDL_Rect> insert(const Image& img);
  int size() const { return pixels_.width; }
  const Image& pixels() const { return pixels_; }
  /// The texture for `renderer`, created or refreshed as needed; null if SDL refuses.
  SDL_Texture* texture(SDL_Renderer* renderer);
  /// Frees the texture (before its renderer goes).
  void releaseTexture() {
    texture_.reset();
    retired_.clear();
    owner_ = nullptr;
  }
  /// The frame is drawn: the textures of smaller sizes, if the page grew, are freed.
  void endFrame() { retired_.clear(); }

 private:
  static constexpr int kGap = 2;
  std::optional<SDL_Rect> fit(const Image& img);
  void grow();
  Image pixels_;
  int limit_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  TextureHandle texture_;
  std::vector<TextureHandle> retired_;  // of sizes before growths this frame, drawn with earlier in it
  SDL_Renderer* owner_ = nullptr;
  std::optional<SDL_Rect> dirty_;  // changed since the last upload
};

}  // namespace tumble
