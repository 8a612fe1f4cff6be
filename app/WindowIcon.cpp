#include "app/WindowIcon.h"

#include "engine/render/Shape.h"

namespace {

tumble::Image shape(tumble::ShapeKind kind, int w, int h, tumble::Color fill, float outline = 0) {
  tumble::ShapeDef d;
  d.kind = kind;
  d.width = w;
  d.height = h;
  d.radius = 14;
  d.fill = fill;
  d.outlineWidth = outline;
  d.outlineColor = {0.12f, 0.10f, 0.08f, 1};
  return tumble::rasterise(d);
}

/// `src` drawn over `dst` with its top-left corner at (x, y), blending by its alpha.
void over(tumble::Image& dst, const tumble::Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) {
      int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      tumble::Color s = src.colorAt(sx, sy), d = dst.colorAt(dx, dy);
      float a = s.a + d.a * (1 - s.a);
      if (a <= 0) continue;
      auto mix = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1 - s.a)) / a; };
      dst.setColor(dx, dy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a});
    }
}

}  // namespace

tumble::Image windowIcon() {
  using tumble::ShapeKind;
  const tumble::Color sky{0.36f, 0.66f, 0.90f, 1}, doll{0.98f, 0.78f, 0.20f, 1}, ground{0.30f, 0.30f, 0.32f, 1};
  tumble::Image icon = shape(ShapeKind::RoundedRectangle, 64, 64, sky);
  over(icon, shape(ShapeKind::Rectangle, 52, 10, ground), 6, 48);
  // The body flung across the tile, its head low and to the right: a tumble.
  over(icon, shape(ShapeKind::Capsule, 30, 12, doll, 2), 12, 22);
  over(icon, shape(ShapeKind::Capsule, 12, 22, doll, 2), 14, 30);
  over(icon, shape(ShapeKind::Circle, 18, 18, doll, 2), 38, 24);
  return icon;
}
