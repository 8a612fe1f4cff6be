#include "engine/ui/UISprite.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawContext.h"

namespace tumble {

void UISprite::setSprite(const std::string& name) {
  sprite_ = Engine::current().service<Renderer>().sprites().get(name);
}

void UISprite::sizeToPicture() {
  if (const Sprite* s = shown()) size = {static_cast<float>(s->width()), static_cast<float>(s->height())};
}

void UISprite::drawWidget(UIDrawContext& ctx) {
  const Sprite* s = shown();
  if (!s) return;
  if (type == SpriteType::Sliced && s->options.border.any()) {
    drawSliced(ctx, *s);
  } else if (type == SpriteType::Filled) {
    drawFilled(ctx, *s);
  } else {
    UIRect r = rect();
    ctx.spriteQuad(*s, {r.left(), r.bottom()}, {r.right(), r.top()}, {0, 0}, {1, 1}, ctx.color);
  }
}

void UISprite::drawSliced(UIDrawContext& ctx, const Sprite& s) {
  UIRect r = rect();
  SpriteBorder b = s.options.border;
  // Borders shrink together when the rectangle is smaller than they are.
  float kx = b.left + b.right > r.w ? r.w / (b.left + b.right) : 1.0f;
  float ky = b.bottom + b.top > r.h ? r.h / (b.bottom + b.top) : 1.0f;
  float xs[4] = {r.left(), r.left() + b.left * kx, r.right() - b.right * kx, r.right()};
  float ys[4] = {r.bottom(), r.bottom() + b.bottom * ky, r.top() - b.top * ky, r.top()};
  float us[4] = {0, b.left / s.width(), 1 - b.right / s.width(), 1};
  float vs[4] = {0, b.bottom / s.height(), 1 - b.top / s.height(), 1};
  // The nine pieces share their corners, snapped to whole pixels: at a scale that puts an edge
  // between pixels, pieces drawn from unsnapped corners leave a line of the background between them.
  Vec2 grid[4][4];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      Vec2 p = ctx.toScreen({xs[i], ys[j]});
      grid[j][i] = {std::round(p.x), std::round(p.y)};
    }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Vec2 corners[4] = {grid[j + 1][i], grid[j + 1][i + 1], grid[j][i + 1], grid[j][i]};
      Vec2 uvMin{us[i], vs[j]}, uvMax{us[i + 1], vs[j + 1]};
      ctx.screenQuad(s, corners, uvMin, uvMax, ctx.color);
    }
}

void UISprite::drawFilled(UIDrawContext& ctx, const Sprite& s) {
  if (fillAmount_ <= 0) return;
  UIRect r = rect();
  if (fillDirection != FillDirection::Radial360) {
    float f = fillAmount_;
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    float* lo = fillDirection == FillDirection::Horizontal ? &uvMin.x : &uvMin.y;
    float* hi = fillDirection == FillDirection::Horizontal ? &uvMax.x : &uvMax.y;
    if (invert)
      *lo = 1 - f;
    else
      *hi = f;
    Vec2 min{r.x + uvMin.x * r.w, r.y + uvMin.y * r.h}, max{r.x + uvMax.x * r.w, r.y + uvMax.y * r.h};
    ctx.spriteQuad(s, min, max, uvMin, uvMax, ctx.color);
    return;
  }
  // Radial: a fan from the centre over the part of the boundary swept clockwise from the top
  // (counter-clockwise when inverted). Angles are taken on the unit square, so a fill of 0.125
  // reaches the top-right corner whatever the rectangle's shape.
  float end = fillAmount_ * 360.0f;
  auto boundary = [&](float deg) {
    float a = deg * kDeg2Rad;
    Vec2 d(std::sin(a), std::cos(a));
    if (invert) d.x = -d.x;
    float k = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
    return d * k;  // on the square from -1 to 1
  };
  std::vector<Vec2> square{{0, 0}, boundary(0)};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
    if (corner < end) square.push_back(boundary(corner));
  square.push_back(boundary(end));
  std::vector<Vec2> pts, uvs;
  for (Vec2 q : square) {
    Vec2 uv((q.x + 1) * 0.5f, (q.y + 1) * 0.5f);
    uvs.push_back(uv);
    pts.push_back({r.x + uv.x * r.w, r.y + uv.y * r.h});
  }
  ctx.spritePolygon(s, pts.data(), uvs.data(), static_cast<int>(pts.size()), ctx.color);
}

}  // namespace tumble
