/*
 * Triangles gather in one pair of vertex and index arrays, and `flush` sends them to SDL in one
 * call. `quad` and `triangles` first drop what will not show, then let `use` end the batch if the
 * texture differs, then append and count the fill. Texture, clip and blending hold for a whole
 * batch when it is sent, so their setters flush before changing them. The tint is worked into
 * vertex colours as they are added and needs no flush. The last batch stays pending until `flush`
 * is called.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace tumble {

SDL_Color DrawList::toSdl(const Color& c) {
  // Clamping first keeps the rounded value within a byte: 0.53 gives 135, and 1.2 gives 255
  // instead of wrapping round.
  auto b = [](float v) { return static_cast<Uint8>(std::lround(math::clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void DrawList::use(SDL_Texture* texture) {
  if (texture != texture_) {
    // The pending batch must go out before `texture_` changes, because `flush` draws with whatever
    // texture is stored there.
    flush();
    texture_ = texture;
  }
}

SDL_Color DrawList::tinted(SDL_Color c, bool textured) const {
  if (!tint_) return c;
  // With a tint alpha of 0.25, `keep` is 0.75: an untextured channel of 200 under a tint channel
  // of 1 becomes 150 + 63.75, rounded to 214. A textured colour is multiplied by the texels, so an
  // added part would be multiplied too; it is only darkened, here to 150. The colour's own alpha
  // is kept.
  const float keep = 1 - math::clamp01(tint_->a);
  auto mix = [&](Uint8 v, float over) {
    float out = static_cast<float>(v) * keep + (textured ? 0.0f : math::clamp01(over) * 255.0f * (1 - keep));
    return static_cast<Uint8>(std::lround(std::clamp(out, 0.0f, 255.0f)));
  };
  return {mix(c.r, tint_->r), mix(c.g, tint_->g), mix(c.b, tint_->b), c.a};
}

void DrawList::setOpaque(bool opaque) {
  if (opaque == opaque_) return;
  // `flush` reads `opaque_`, so the triangles already waiting go out under the old mode.
  flush();
  opaque_ = opaque;
}

DrawList::DrawList(SDL_Renderer* renderer) : renderer_(renderer) {
  // The size is read once, here. If that fails it stays 0 by 0, which makes `cutToView` leave
  // quads whole and `countFill` count nothing.
  if (SDL_GetRendererOutputSize(renderer, &targetWidth_, &targetHeight_) != 0) targetWidth_ = targetHeight_ = 0;
}

namespace {

// One axis of an unturned quad: the screen from `from` to `to` shows texture coordinates `uvFrom`
// to `uvTo`.
struct Span {
  float from, to, uvFrom, uvTo;
};

// Cuts `s` to lo..hi; false when nothing is left. The renderer takes the texture's part in whole
// texels, so a cut end moves back out to the texel boundary before it and the texels keep their
// places on the screen.
bool cutSpan(Span& s, float lo, float hi, int texels) {
  // Both ends are worked out from this untouched copy, since `s.from` may already have moved when
  // `s.to` is cut.
  const Span whole = s;
  auto uvAt = [&whole](float x) {
    return whole.uvFrom + (whole.uvTo - whole.uvFrom) * (x - whole.from) / (whole.to - whole.from);
  };
  auto screenAt = [&whole](float u) {
    return whole.from + (whole.to - whole.from) * (u - whole.uvFrom) / (whole.uvTo - whole.uvFrom);
  };
  // An end within the limits keeps its exact values. Otherwise, for a span 0 to 100 showing 0 to 1
  // of 10 texels and `lo` 25, the cut falls at 2.5 texels, is floored to 2, and the end lands at
  // coordinate 0.2 and screen 20, a little outside the limit.
  auto cutEnd = [&](float& x, float& u, bool towardsLowTexels) {
    float clamped = std::clamp(x, lo, hi);
    if (clamped == x) return;
    u = uvAt(clamped);
    x = clamped;
    // Without a texel count there is nothing to align to, and with equal coordinates `screenAt`
    // would divide by zero; the plain cut stands.
    if (texels <= 0 || whole.uvFrom == whole.uvTo) return;
    const float n = static_cast<float>(texels);
    u = (towardsLowTexels ? std::floor(u * n) : std::ceil(u * n)) / n;
    x = screenAt(u);
  };
  // In a mirrored span the `from` end holds the higher coordinate, so outwards means rounding up
  // there and down at the other end.
  const bool rising = whole.uvTo > whole.uvFrom;
  cutEnd(s.from, s.uvFrom, rising);
  cutEnd(s.to, s.uvTo, !rising);
  // Tested on the original ends, as the cut ones may have moved back out. A span outside the
  // limits, or just touching them, clamps to a single point.
  return std::clamp(whole.from, lo, hi) != std::clamp(whole.to, lo, hi);
}

// The area of the convex polygon `p` (n points) inside the rectangle lo..hi: Sutherland and
// Hodgman's cut against each edge in turn, then the shoelace sum.
double areaInside(Vec2 p[], int n, Vec2 lo, Vec2 hi) {
  // Each of the four cuts adds at most one corner to a convex shape, so a triangle ends with seven
  // at most. One step can write two points, hence the stop at 11 for arrays of 12.
  Vec2 a[12], b[12];
  std::copy(p, p + n, a);
  auto cut = [&](int axis, float edge, bool keepBelow) {
    int m = 0;
    for (int i = 0; i < n && m < 11; ++i) {
      Vec2 s = a[i], e = a[(i + 1) % n];
      float sv = axis == 0 ? s.x : s.y, ev = axis == 0 ? e.x : e.y;
      bool sIn = keepBelow ? sv <= edge : sv >= edge, eIn = keepBelow ? ev <= edge : ev >= edge;
      if (sIn) b[m++] = s;
      if (sIn != eIn) {
        // One end is inside and the other is not, so `ev` differs from `sv` and the division is
        // sound.
        float t = (edge - sv) / (ev - sv);
        b[m++] = s + (e - s) * t;
      }
    }
    n = m;
    std::copy(b, b + m, a);
  };
  cut(0, lo.x, false);
  cut(0, hi.x, true);
  cut(1, lo.y, false);
  cut(1, hi.y, true);
  double twice = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 s = a[i], e = a[(i + 1) % n];
    twice += static_cast<double>(s.x) * e.y - static_cast<double>(e.x) * s.y;
  }
  // The sign depends only on the winding, which may be either way. A shape cut away completely has
  // no points and gives 0.
  return std::fabs(twice) * 0.5;
}

}  // namespace

void DrawList::countFill(Vec2 a, Vec2 b, Vec2 c) {
  Vec2 lo{0, 0}, hi{static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)};
  if (clip_) {
    lo = {std::max(lo.x, static_cast<float>(clip_->x)), std::max(lo.y, static_cast<float>(clip_->y))};
    hi = {std::min(hi.x, static_cast<float>(clip_->x + clip_->w)), std::min(hi.y, static_cast<float>(clip_->y + clip_->h))};
  }
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // Triangles that miss the area or only touch its edge add nothing; those wholly inside take the
  // cheap cross product below, and only the rest need the polygon cut.
  if (maxX <= lo.x || minX >= hi.x || maxY <= lo.y || minY >= hi.y) return;
  if (minX >= lo.x && maxX <= hi.x && minY >= lo.y && maxY <= hi.y) {
    filled_ += std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(c.x - a.x) * (b.y - a.y)) * 0.5;
    return;
  }
  Vec2 p[3] = {a, b, c};
  filled_ += areaInside(p, 3, lo, hi);
}

// SDL's software renderer blends a rectangle through a scratch picture of the rectangle's whole
// size, the part outside the target included: a dim layer made wide enough for any window shape
// (4000 units) cost 64 MB and a fill of 16 million pixels in every frame it showed.
bool DrawList::cutToView(SDL_Texture* texture, Vec2 c[4], Vec2 uv[4]) const {
  // The comparison is exact, and the edges must run along the axes in this corner order. Any other
  // quad goes on whole.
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
  Span x{c[0].x, c[1].x, uv[0].x, uv[1].x}, y{c[0].y, c[3].y, uv[0].y, uv[3].y};
  // Minimum and maximum are needed because a flipped quad has `to` below `from`. A quad already
  // inside keeps its exact coordinates.
  if (std::min(x.from, x.to) >= left && std::max(x.from, x.to) <= right && std::min(y.from, y.to) >= top &&
      std::max(y.from, y.to) <= bottom)
    return true;
  // A quad without width or height covers no pixels, and `cutSpan` would divide by its zero
  // length.
  if (x.from == x.to || y.from == y.to) return false;
  int texelsWide = 0, texelsHigh = 0;
  if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &texelsWide, &texelsHigh) != 0)
    texelsWide = texelsHigh = 0;
  if (!cutSpan(x, left, right, texelsWide) || !cutSpan(y, top, bottom, texelsHigh)) return false;
  c[0] = {x.from, y.from};
  c[1] = {x.to, y.from};
  c[2] = {x.to, y.to};
  c[3] = {x.from, y.to};
  uv[0] = {x.uvFrom, y.uvFrom};
  uv[1] = {x.uvTo, y.uvFrom};
  uv[2] = {x.uvTo, y.uvTo};
  uv[3] = {x.uvFrom, y.uvTo};
  return true;
}

bool DrawList::hiddenAhead(Vec2 lo, Vec2 hi) const {
  // One rectangle must hold the whole box; two that cover it only together do not count. Shared
  // edges count as inside.
  for (size_t i = 0; i < hiddenAheadCount_; ++i) {
    const SDL_Rect& r = hiddenAhead_[i];
    if (lo.x >= static_cast<float>(r.x) && lo.y >= static_cast<float>(r.y) && hi.x <= static_cast<float>(r.x + r.w) &&
        hi.y <= static_cast<float>(r.y + r.h))
      return true;
  }
  return false;
}

void DrawList::quad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color) {
  if (color.a <= 0) return;
  Vec2 c4[4] = {corners[0], corners[1], corners[2], corners[3]};
  Vec2 uv4[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
  // Cutting comes before the hidden test so that parts off the screen don't keep a quad from
  // counting as hidden. Both come before `use`, so a dropped quad never breaks the batch.
  if (!cutToView(texture, c4, uv4)) return;
  if (hiddenAheadCount_ > 0 &&
      hiddenAhead({std::min({c4[0].x, c4[1].x, c4[2].x, c4[3].x}), std::min({c4[0].y, c4[1].y, c4[2].y, c4[3].y})},
                  {std::max({c4[0].x, c4[1].x, c4[2].x, c4[3].x}), std::max({c4[0].y, c4[1].y, c4[2].y, c4[3].y})}))
    return;
  use(texture);
  SDL_Color c = tinted(toSdl(color), texture != nullptr);
  // Must be read after `use`, which may have flushed and emptied the array.
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({{c4[i].x, c4[i].y}, c, {uv4[i].x, uv4[i].y}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  countFill(c4[0], c4[1], c4[2]);
  countFill(c4[0], c4[2], c4[3]);
}

void DrawList::rect(SDL_Texture* texture, float x, float y, float w, float h, Vec2 uvMin, Vec2 uvMax,
                    const Color& color) {
  // This corner order is the one `cutToView` recognises, so rectangles get cut to the view.
  Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  quad(texture, corners, uvs, color);
}

void DrawList::triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                         int indexCount) {
  // The box spans all the vertices given, whether indexed or not. Triangles are dropped whole or
  // kept whole, never cut.
  if (hiddenAheadCount_ > 0 && vertexCount > 0) {
    Vec2 lo{vertices[0].position.x, vertices[0].position.y}, hi = lo;
    for (int i = 1; i < vertexCount; ++i) {
      lo = {std::min(lo.x, vertices[i].position.x), std::min(lo.y, vertices[i].position.y)};
      hi = {std::max(hi.x, vertices[i].position.x), std::max(hi.y, vertices[i].position.y)};
    }
    if (hiddenAhead(lo, hi)) return;
  }
  use(texture);
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  if (tint_)
    for (size_t i = static_cast<size_t>(base); i < vertices_.size(); ++i)
      vertices_[i].color = tinted(vertices_[i].color, texture != nullptr);
  // The caller's indices count from its own first vertex: with 4 vertices already in the batch,
  // index 2 becomes 6.
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
  auto at = [vertices](int i) { return Vec2{vertices[i].position.x, vertices[i].position.y}; };
  for (int i = 0; i + 2 < indexCount; i += 3) countFill(at(indices[i]), at(indices[i + 1]), at(indices[i + 2]));
}

void DrawList::setClip(const std::optional<SDL_Rect>& clip) {
  bool same = clip.has_value() == clip_.has_value() &&
              (!clip || (clip->x == clip_->x && clip->y == clip_->y && clip->w == clip_->w && clip->h == clip_->h));
  if (same) return;
  // Waiting triangles belong to the old clip and must be drawn before SDL is given the new one.
  flush();
  clip_ = clip;
  if (clip_)
    SDL_RenderSetClipRect(renderer_, &*clip_);
  else
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawList::flush() {
  // Changes of state with nothing pending cost no draw call and are not counted as one.
  if (indices_.empty()) return;
  SDL_BlendMode mode = opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // SDL takes the blending of textured geometry from the texture and that of plain geometry from
  // the renderer's draw mode.
  if (texture_)
    SDL_SetTextureBlendMode(texture_, mode);
  else
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace tumble
