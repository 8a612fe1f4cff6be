/*
 * Turns a list of 2D corners into a convex prism that Bullet can collide with. Corners are reduced
 * to their hull as they are set and kept unscaled, so `makeShape` can apply whatever scale it is
 * given to the same source data. Each setter stores its value first and then calls `shapeChanged`.
 * The inset helper relies on the hull's corners running counter-clockwise.
 */
#include "engine/physics/PolygonCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletCollisionCommon.h>

#include <cassert>

#include "engine/core/ConvexHull.h"
#include "engine/core/Log.h"

namespace tumble {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Compares the turn at each corner with the first clear one, so either winding passes. Nearly
// straight corners are skipped, since rounding could give them either sign.
bool isConvex(const std::vector<Vec2>& p) {
  if (p.size() < 3) return true;
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    float c = cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

/// Moves every edge of a counter-clockwise convex polygon inwards by `d`.
std::vector<Vec2> inset(const std::vector<Vec2>& p, float d) {
  size_t n = p.size();
  std::vector<Vec2> out(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
    Vec2 e0 = (b - a).normalized(), e1 = (c - b).normalized();
    Vec2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};  // inward normals of a counter-clockwise polygon
    Vec2 bis = (n0 + n1).normalized();
    float cosHalf = Vec2::dot(bis, n0);
    // Moving a corner by d along the bisector shifts its edges by only d × cosHalf, hence the
    // division. At a square corner cosHalf is about 0.707, so d = 0.04 moves the corner 0.057,
    // which is 0.04 off each edge. The floor of 0.2 keeps a very sharp corner from travelling more
    // than 5 × d.
    out[i] = b + bis * (d / std::max(cosHalf, 0.2f));
  }
  return out;
}

}  // namespace

PolygonCollider::PolygonCollider(std::vector<Vec2> points, float depth, const Vec3& center) {
  setPoints(std::move(points));
  setDepth(depth);
  setCenter(center);
}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
  if (!isConvex(points)) logLine("PolygonCollider: the polygon is not convex; using its convex hull");
  points_ = math::convexHull(std::move(points));
  shapeChanged();
}

void PolygonCollider::setDepth(float depth) {
  assert(depth >= 0 && "PolygonCollider::setDepth: the depth cannot be negative");
  depth_ = depth;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> PolygonCollider::makeShape(const Vec3& scale) const {
  if (points_.size() < 3) return std::make_unique<btCompoundShape>();
  std::vector<Vec2> scaled;
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (Vec2 p : points_) {
    Vec2 s{p.x * scale.x, p.y * scale.y};
    scaled.push_back(s);
    minX = std::min(minX, s.x), maxX = std::max(maxX, s.x), minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
  }
  float halfDepth = depth_ * scale.z * 0.5f;
  // Bullet puts a hull's margin outside its points: pull the faces in by it so the surface stays
  // where the content put it.
  float margin = std::min({0.04f, (maxX - minX) * 0.25f, (maxY - minY) * 0.25f, halfDepth * 0.5f});
  margin = std::max(margin, 0.001f);
  std::vector<Vec2> inner = inset(scaled, margin);
  auto hull = std::make_unique<btConvexHullShape>();
  for (Vec2 p : inner) {
    // With depth 2, scale 1 and a margin of 0.04 the points lie at z = ±0.96, and the margin
    // brings the surface back to ±1.
    hull->addPoint(btVector3(p.x, p.y, -halfDepth + margin), false);
    hull->addPoint(btVector3(p.x, p.y, halfDepth - margin), false);
  }
  hull->setMargin(margin);
  // The points were added without updating the bounds, and the bounds include the margin, so they
  // are computed once after both are in place.
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace tumble
