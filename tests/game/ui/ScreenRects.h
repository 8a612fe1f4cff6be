#pragma once
// Where a widget lies on the screen after a frame's layout, for tests of how screens share it.
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace tumble::test {

/// A rectangle in screen pixels; an empty one (nothing measured) overlaps nothing.
struct ScreenRect {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const ScreenRect& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
  bool insideAcross(const ScreenRect& o) const { return x0 >= o.x0 && x1 <= o.x1; }
};

inline std::ostream& operator<<(std::ostream& os, const ScreenRect& r) {
  return os << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
}

/// The screen rectangle `o`'s widget covers as drawn (its corners through every parent's
/// placement); a failed expectation and an empty rectangle when it has no widget on a root.
inline ScreenRect onScreen(const SceneObject* o) {
  const Widget* w = o ? o->getComponent<Widget>() : nullptr;
  EXPECT_TRUE(w && w->root()) << (o ? o->name() : "none");
  ScreenRect s;
  if (!w || !w->root()) return s;
  UIRect r = w->rect();
  Affine2 m = w->toRoot();
  for (Vec2 c : {Vec2{r.left(), r.bottom()}, Vec2{r.right(), r.bottom()}, Vec2{r.left(), r.top()},
                 Vec2{r.right(), r.top()}}) {
    Vec2 p = w->root()->toScreen(m.apply(c));
    s = {std::min(s.x0, p.x), std::min(s.y0, p.y), std::max(s.x1, p.x), std::max(s.y1, p.y)};
  }
  return s;
}

}  // namespace tumble::test
