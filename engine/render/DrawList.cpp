#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace tumble {

SDL_Color DrawList::toSdl(const Color& c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(math::clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void DrawList::use(SDL_Texture* texture) {
  if (texture != texture_) {
    flush();
    texture_ = texture;
  }
}

DrawList::DrawList(SDL_Renderer* renderer) : renderer_(renderer) {
  if (SDL_GetRendererOutputSize(renderer, &targetWidth_, &targetHeight_) != 0) targetWidth_ = targetHeight_ = 0;
}

// SDL's software renderer blends a rectangle through a scratch picture of the rectangle's whole
// size, the part outside the target included: a dim layer made wide enough for any window shape
// (4000 units) cost 64 MB and a fill of 16 million pixels in every frame it showed.
bool DrawList::cutToView(SDL_Texture* texture, Vec2 c[4], Vec2 uv[4]) const {
  bool unturned = c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x &&
                  uv[0].y == uv[1].y && uv[2].y == uv[3].y && uv[0].x == uv[3].x && uv[1].x == uv[2].x;
  if (!unturned || targetWidth_ <= 0 || targetHeight_ <= 0) return true;
  float left = 0, top = 0, right = static_cast<float>(targetWidth_), bottom = static_cast<float>(targetHeight_);
  if (clip_) {
    left = std::max(left, static_cast<float>(clip_->x));
    top = std::max(top, static_cast<float>(clip_->y));
    right = std::min(right, static_cast<float>(clip_->x + clip_->w));
    bottom = std::min(bottom, static_cast<float>(clip_->y + clip_->h));
  }
  float x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[3].y;
  if (std::min(x0, x1) >= left && std::max(x0, x1) <= right && std::min(y0, y1) >= top && std::max(y0, y1) <= bottom)
    return true;
  if (x0 == x1 || y0 == y1) return false;
  int texelsWide = 0, texelsHigh = 0;
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &texelsWide, &texelsHigh) != 0) texelsWide = texelsHigh = 0;
  // One axis of the quad: screen a..b showing texture coordinates ua..ub, cut to lo..hi. The
  // renderer takes the texture's part in whole texels, so a cut edge moves back out to the texel
  // boundary before it: the texels keep their places on the screen.
  auto cut = [](float a, float b, float lo, float hi, float ua, float ub, int texels, float& na, float& nb, float& nua,
                float& nub) {
    na = std::clamp(a, lo, hi);
    nb = std::clamp(b, lo, hi);
    if (na == nb) return false;
    auto coordinateAt = [&](float x) { return ua + (ub - ua) * (x - a) / (b - a); };
    auto screenAt = [&](float u) { return a + (b - a) * (u - ua) / (ub - ua); };
    nua = coordinateAt(na);
    nub = coordinateAt(nb);
    if (texels > 0 && ua != ub) {
      bool rising = ub > ua;
      float n = static_cast<float>(texels);
      if (na != a) {
        nua = (rising ? std::floor(nua * n) : std::ceil(nua * n)) / n;
        na = screenAt(nua);
      }
      if (nb != b) {
        nub = (rising ? std::ceil(nub * n) : std::floor(nub * n)) / n;
        nb = screenAt(nub);
      }
    }
    return true;
  };
  float nx0, nx1, nu0, nu1, ny0, ny1, nv0, nv1;
  if (!cut(x0, x1, left, right, uv[0].x, uv[1].x, texelsWide, nx0, nx1, nu0, nu1)) return false;
  if (!cut(y0, y1, top, bottom, uv[0].y, uv[3].y, texelsHigh, ny0, ny1, nv0, nv1)) return false;
  c[0] = {nx0, ny0};
  c[1] = {nx1, ny0};
  c[2] = {nx1, ny1};
  c[3] = {nx0, ny1};
  uv[0] = {nu0, nv0};
  uv[1] = {nu1, nv0};
  uv[2] = {nu1, nv1};
  uv[3] = {nu0, nv1};
  return true;
}

void DrawList::quad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color) {
  if (color.a <= 0) return;
  Vec2 c4[4] = {corners[0], corners[1], corners[2], corners[3]};
  Vec2 uv4[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
  if (!cutToView(texture, c4, uv4)) return;
  use(texture);
  SDL_Color c = toSdl(color);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({{c4[i].x, c4[i].y}, c, {uv4[i].x, uv4[i].y}});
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
