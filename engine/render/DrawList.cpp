/*
 * Gathers vertices and indices into one pending batch that shares a texture and a clip. Adding
 * geometry with another texture, or changing the clip, flushes the batch first. The owner must
 * call `flush` after the last addition, since nothing else sends the remainder.
 */
#include "engine/render/DrawList.h"

namespace tumble {

SDL_Color DrawList::toSdl(const Color& c) {
  // Clamping keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
  auto b = [](float v) { return static_cast<Uint8>(std::lround(math::clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void DrawList::use(SDL_Texture* texture) {
  if (texture != texture_) {
    // The pending triangles must go out while `texture_` still names their texture.
    flush();
    texture_ = texture;
  }
}

void DrawList::quad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color) {
  // Leaving before `use` keeps an invisible quad from breaking the batch.
  if (color.a <= 0) return;
  use(texture);
  SDL_Color c = toSdl(color);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({{corners[i].x, corners[i].y}, c, {uvs[i].x, uvs[i].y}});
  // Two triangles share the diagonal 0-2. For a second quad `base` is 4, giving 4, 5, 6, 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawList::rect(SDL_Texture* texture, float x, float y, float w, float h, Vec2 uvMin, Vec2 uvMax,
                    const Color& color) {
  Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  quad(texture, corners, uvs, color);
}

void DrawList::triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount) {
  use(texture);
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void DrawList::setClip(const std::optional<SDL_Rect>& clip) {
  bool same = clip.has_value() == clip_.has_value() &&
              (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w && clip->h == clip_->h));
  if (same) return;
  // SDL applies the clip at draw time, so what was added under the old clip is drawn before it
  // changes.
  flush();
  clip_ = clip;
  if (clip_)
    SDL_RenderSetClipRect(renderer_, &*clip_);
  else
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawList::flush() {
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace tumble
