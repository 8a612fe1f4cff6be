/*
 * Works out a widget's placement and final colour from the objects above it. layout lets refresh
 * settle the size first, then solves the anchors against the parent's rectangle, so a parent must
 * be laid out before its children. toRoot reads the transform that layout writes.
 */
#include "engine/ui/Widget.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIRoot.h"

namespace tumble {

namespace {
float determinant(const Affine2& m) { return m.ax.x * m.ay.y - m.ax.y * m.ay.x; }
}  // namespace

// One unit square covering less than a millionth of a unit: flat for every purpose, and safe from
// the rounding of a quarter turn (cos 90° is not quite 0 in floats).
bool Affine2::degenerate() const { return std::fabs(determinant(*this)) < 1e-6f; }

Vec2 Affine2::invert(Vec2 q) const {
  float det = determinant(*this);
  if (degenerate()) return {};
  Vec2 d = q - origin;
  // Cramer's rule on d = ax·x + ay·y: with ax (2, 0), ay (0, 4) and d (6, 4), det is 8 and the
  // result is (3, 1).
  return {(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
}

Color Widget::finalColor() const {
  Color c = color;
  for (SceneObject* o = object().parent(); o; o = o->parent()) {
    if (o->getComponent<UIRoot>()) break;
    // A disabled widget adds no tint, but the walk goes on past it.
    if (auto* w = o->getComponent<Widget>(); w && w->enabled()) c = c * w->color;
  }
  return c;
}

UIRoot* Widget::root() const { return object().getComponentInParent<UIRoot>(); }

Affine2 Widget::toRoot() const {
  const Transform& t = transform();
  UIRoot* r = root();
  auto map = [&](Vec2 p) {
    Vec3 w = t.transformPoint(p);
    return r ? r->transform().inverseTransformPoint(w).xy() : w.xy();
  };
  Vec2 o = map({0, 0});
  // Subtracting the mapped origin removes the translation and leaves the two axes.
  return {o, map({1, 0}) - o, map({0, 1}) - o};
}

void Widget::layout() {
  refresh();
  if (!anchors_) return;
  SceneObject* parent = object().parent();
  if (!parent) return;
  UIRect p;
  if (auto* pw = parent->getComponent<Widget>()) {
    p = pw->rect();
  } else if (auto* r = parent->getComponent<UIRoot>()) {
    Vec2 s = r->size();
    p = {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
  } else {
    return;
  }
  const Anchors& a = *anchors_;
  Vec3 pos = transform().localPosition();
  auto axis = [&](float pStart, float pLen, float mn, float mx, float offMin, float offMax, float pivotK, float& sizeK,
                  float& posK) {
    if (mn == mx) {
      // For a parent from -400 to 400, a point of 1 with offset -20 puts the pivot at 380.
      posK = pStart + pLen * mn + offMin;
      return;
    }
    // The same parent with an inset of 10 gives edges -390 and 390, size 780 and, with a centred
    // pivot, position 0.
    float lo = pStart + pLen * mn + offMin, hi = pStart + pLen * mx + offMax;
    sizeK = std::max(0.0f, hi - lo);
    posK = lo + pivotK * sizeK;
  };
  axis(p.x, p.w, a.min.x, a.max.x, a.offsetMin.x, a.offsetMax.x, pivot.x, size.x, pos.x);
  axis(p.y, p.h, a.min.y, a.max.y, a.offsetMin.y, a.offsetMax.y, pivot.y, size.y, pos.y);
  // Anchors change x and y only; z keeps the value read above.
  if (pos != transform().localPosition()) transform().setLocalPosition(pos);
}

}  // namespace tumble
