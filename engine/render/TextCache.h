#pragma once
// One texture per distinct text (its lines, pixel size and alignment), rendered by SDL_ttf the
// first time it is drawn and kept while it is drawn; a text unused for a while is freed. Glyphs
// are white: the drawing tints them.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Fonts.h"

namespace tumble {

struct TextTexture {
  TextureHandle texture;
  int width = 0;   ///< pixels
  int height = 0;  ///< pixels
  /// The part of the texture with glyphs in it, a texel of clear margin kept around them so a
  /// smoothed drawing of it matches the whole texture's: drawing only this part fills fewer pixels
  /// and shows the same (empty when nothing has ink).
  SDL_Rect ink{0, 0, 0, 0};
  uint64_t lastUsed = 0;
};

class TextCache {
 public:
  explicit TextCache(Fonts& fonts) : fonts_(fonts) {}

  /// The texture of `lines` at `pixelSize`, or null when there is no font or nothing to show.
  /// Valid until the next `endFrame`.
  const TextTexture* get(SDL_Renderer* renderer, const std::vector<std::string>& lines, int pixelSize, TextAlign align);
  /// Texts rendered by SDL_ttf since the cache was made: the cost a steady frame should not pay.
  uint64_t renders() const { return renders_; }
  size_t size() const { return entries_.size(); }
  /// Frees the textures of texts not drawn for `kKeepFrames` frames.
  void endFrame();
  void clear() { entries_.clear(); }

  static constexpr uint64_t kKeepFrames = 300;

 private:
  TextTexture render(SDL_Renderer* renderer, const std::vector<std::string>& lines, int pixelSize, TextAlign align);
  Fonts& fonts_;
  std::unordered_map<std::string, TextTexture> entries_;
  uint64_t frame_ = 0;
  uint64_t renders_ = 0;
};

}  // namespace tumble
