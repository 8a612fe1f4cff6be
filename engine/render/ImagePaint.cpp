/*
 * Draws into an in-memory picture on the CPU, either copying pixels one to one or mapping a source
 * rectangle onto a parallelogram. Both blending routes end in blendPixel, which takes a colour not
 * multiplied by alpha plus a separate coverage. The mapped route walks target pixels and looks
 * back into the source, so enlarging leaves no holes.
 */
#include "engine/render/ImagePaint.h"

#include <algorithm>
#include <cmath>

namespace tumble {

void fillImage(Image& target, Color color) {
  for (int y = 0; y < target.height; ++y)
    for (int x = 0; x < target.width; ++x) target.setColor(x, y, color);
}

namespace {

/// `over` with its coverage `cover` (0..1, its colour not premultiplied) laid over the pixel.
void blendPixel(Image& target, int x, int y, Color over, float cover) {
  Color under = target.colorAt(x, y);
  // Coverage 0.5 over an opaque pixel gives alpha 1 and an even mix; over an empty pixel it gives
  // alpha 0.5 and the new colour undimmed, because the sums are divided by outA.
  float outA = cover + under.a * (1 - cover);
  if (outA <= 0) return;
  float keep = under.a * (1 - cover);
  target.setColor(x, y, {(over.r * cover + under.r * keep) / outA, (over.g * cover + under.g * keep) / outA,
                         (over.b * cover + under.b * keep) / outA, outA});
}

}  // namespace

void blendImage(Image& target, const Image& source, int x, int y) {
  // A negative offset skips the source rows or columns that fall before the target: y = -3 starts
  // at source row 3.
  for (int sy = std::max(0, -y); sy < source.height && y + sy < target.height; ++sy)
    for (int sx = std::max(0, -x); sx < source.width && x + sx < target.width; ++sx) {
      Color c = source.colorAt(sx, sy);
      if (c.a > 0) blendPixel(target, x + sx, y + sy, c, c.a);
    }
}

void paintImage(Image& target, const Image& source, const SDL_Rect& rect, const Vec2 corners[3], Color tint) {
  if (target.empty() || source.empty() || rect.w <= 0 || rect.h <= 0) return;
  const Vec2 origin = corners[0], a = corners[1] - corners[0], b = corners[2] - corners[0];
  const float det = a.x * b.y - a.y * b.x;
  // The edges are parallel or have no length, so there is no area to paint and the divisions by
  // det below would fail.
  if (std::abs(det) < 1e-6f) return;
  const Vec2 far = corners[1] + b;
  const float minX = std::min({origin.x, corners[1].x, corners[2].x, far.x});
  const float maxX = std::max({origin.x, corners[1].x, corners[2].x, far.x});
  const float minY = std::min({origin.y, corners[1].y, corners[2].y, far.y});
  const float maxY = std::max({origin.y, corners[1].y, corners[2].y, far.y});
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(target.width, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(target.height, static_cast<int>(std::ceil(maxY)));
  constexpr float kSub[2] = {0.25f, 0.75f};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      float r = 0, g = 0, bl = 0, al = 0;
      for (float sy : kSub)
        for (float sx : kSub) {
          Vec2 d{x + sx - origin.x, y + sy - origin.y};
          // d = s a + t b, solved by Cramer's rule.
          float s = (d.x * b.y - d.y * b.x) / det, t = (a.x * d.y - a.y * d.x) / det;
          if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
          int px = rect.x + std::min(rect.w - 1, static_cast<int>(s * rect.w));
          // t grows from the bottom edge but source rows grow downwards, hence the flip: with
          // rect.h 10, t 0.05 reads the rectangle's row 9 and t 0.95 its row 0.
          int py = rect.y + rect.h - 1 - std::min(rect.h - 1, static_cast<int>(t * rect.h));
          if (px < 0 || py < 0 || px >= source.width || py >= source.height) continue;
          const uint8_t* p = source.pixel(px, py);
          float pa = p[3] / 255.0f * tint.a;
          // Weighting by alpha keeps the hidden colour of transparent source pixels from tinting
          // the edges.
          r += p[0] / 255.0f * tint.r * pa;
          g += p[1] / 255.0f * tint.g * pa;
          bl += p[2] / 255.0f * tint.b * pa;
          al += pa;
        }
      // Dividing by al restores the plain colour. Missed samples add nothing but still count in
      // the 4, so two opaque hits give coverage 0.5 and a softened edge.
      if (al <= 0) continue;
      // The four samples' premultiplied sums, laid over the target as one coverage.
      blendPixel(target, x, y, {r / al, g / al, bl / al, 1}, al / 4);
    }
}

}  // namespace tumble
