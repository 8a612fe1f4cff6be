/*
 * Reduces shapes to convex polygons in screen pixels and passes them to add, which draws them or
 * gives them to the collector, depending on the constructor used. World shapes go through the view
 * first.
 */
#include "game/levels/PaintShapes.h"

#include <cmath>

#include "engine/render/DrawList.h"

namespace tumble {

namespace {

SDL_Vertex vertex(Vec2 p, SDL_Color c) { return {{p.x, p.y}, c, {0, 0}}; }

}  // namespace

void PaintShapes::add(const SDL_Vertex* v, int n, bool opaque) {
  if (into_) return into_->add(v, n, opaque);
  list_->setOpaque(opaque);
  // Room for 64 vertices: 62 triangles of 3 indices. The cap in polygonScreen must grow together
  // with this.
  int idx[186];
  int k = 0;
  // A fan around vertex 0, which is why polygons must be convex. Four vertices give 0,1,2 and
  // 0,2,3.
  for (int i = 1; i + 1 < n; ++i) {
    idx[k++] = 0;
    idx[k++] = i;
    idx[k++] = i + 1;
  }
  list_->triangles(nullptr, v, n, idx, k);
}

void PaintShapes::polygonScreen(const std::vector<Vec2>& points, const Color& c) {
  if (points.size() < 3 || c.a <= 0) return;
  SDL_Color sc = DrawList::toSdl(c);
  SDL_Vertex v[64];
  // Points past the 64th are dropped.
  int n = static_cast<int>(std::min<size_t>(points.size(), 64));
  for (int i = 0; i < n; ++i) v[i] = vertex(points[static_cast<size_t>(i)], sc);
  add(v, n, sc.a == 255);
}

void PaintShapes::polygonWorld(const std::vector<Vec2>& points, const Color& c) {
  std::vector<Vec2> pts;
  pts.reserve(points.size());
  for (Vec2 p : points) pts.push_back(view_.toScreen(p));
  polygonScreen(pts, c);
}

void PaintShapes::rectWorld(Vec2 min, Vec2 max, const Color& c) {
  polygonWorld({min, {max.x, min.y}, max, {min.x, max.y}}, c);
}

void PaintShapes::rectScreen(Vec2 tl, Vec2 br, const Color& c) {
  polygonScreen({tl, {br.x, tl.y}, br, {tl.x, br.y}}, c);
}

void PaintShapes::gradientScreen(Vec2 tl, Vec2 br, const Color& top, const Color& bottom) {
  SDL_Color t = DrawList::toSdl(top), b = DrawList::toSdl(bottom);
  SDL_Vertex v[4] = {vertex(tl, t), vertex({br.x, tl.y}, t), vertex(br, b), vertex({tl.x, br.y}, b)};
  // One translucent end is enough to need blending for the whole rectangle.
  add(v, 4, t.a == 255 && b.a == 255);
}

void PaintShapes::hideUnderScreen(const std::vector<Vec2>& points) {
  // Does nothing when drawing directly.
  if (into_) into_->addCover(points);
}

// Approximates the circle by 16 corners, 22.5 degrees apart.
void PaintShapes::circleScreen(Vec2 centre, float radius, const Color& c) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 16; ++i) {
    float a = static_cast<float>(i) * (2 * kPi / 16);
    pts.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  polygonScreen(pts, c);
}

}  // namespace tumble
