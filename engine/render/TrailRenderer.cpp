/*
 * Keeps a queue of timed positions behind an object and turns it into a strip of triangles. The
 * late update drops expired points and adds new ones; drawing gives the kept points a width and
 * colour by age and passes them to the ribbon builder, which takes points from other callers too.
 * Ages are measured on the component's own clock.
 */
#include "engine/render/TrailRenderer.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace tumble {

void TrailRenderer::lateUpdate() {
  clock_ += useRealTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  while (!points_.empty() && clock_ - points_.front().born > time) points_.pop_front();
  // Tested after the expiry above, so a trail that stops emitting still ages and drains away.
  if (!emitting) return;
  Vec2 here = transform().position().xy();
  if (points_.empty() || Vec2::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, clock_});
}

void drawRibbon(DrawList& list, const Camera& camera, Renderer& renderer, const std::vector<RibbonPoint>& points) {
  if (points.size() < 2) return;
  const Sprite& white = *renderer.sprites().white();
  SDL_Texture* tex = white.texture(renderer.sdl());
  if (!tex) return;
  SDL_FPoint uv{white.uv(0.5f, 0.5f).x, white.uv(0.5f, 0.5f).y};
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    // An end point stands in for its own missing neighbour, so its direction is that of the single
    // segment it touches.
    Vec2 a = points[i > 0 ? i - 1 : 0].at, b = points[i + 1 < n ? i + 1 : n - 1].at;
    Vec2 dir = (b - a).normalized();
    Vec2 normal(-dir.y, dir.x);
    SDL_Color c = DrawList::toSdl(points[i].color);
    Vec2 l = camera.worldToScreen(points[i].at + normal * points[i].halfWidth);
    Vec2 r = camera.worldToScreen(points[i].at - normal * points[i].halfWidth);
    verts.push_back({{l.x, l.y}, c, uv});
    verts.push_back({{r.x, r.y}, c, uv});
    if (i > 0) {
      // k is this point's left vertex and k + 1 its right: for i = 1 the triangles are 0, 1, 2 and
      // 1, 3, 2.
      int k = static_cast<int>(i) * 2;
      for (int j : {k - 2, k - 1, k, k - 1, k + 1, k}) idx.push_back(j);
    }
  }
  list.triangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

void TrailRenderer::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  if (points_.size() < 2 || time <= 0) return;
  std::vector<RibbonPoint> ribbon;
  ribbon.reserve(points_.size());
  for (const Point& p : points_) {
    // 0 at the head (the newest point), 1 at the tail.
    float age = math::clamp01((clock_ - p.born) / time);
    // With the default widths and time, a point 0.25 s old has age 0.5, width 0.1 and half width
    // 0.05.
    ribbon.push_back({p.position, math::lerp(startWidth, endWidth, age) * 0.5f, Color::lerp(startColor, endColor, age)});
  }
  drawRibbon(list, camera, renderer, ribbon);
}

}  // namespace tumble
